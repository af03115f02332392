#pragma once

namespace kirra {

// The four stroked font images that are compiled into the program, so that
// registering them reads no file. Each pointer stays valid for the life of
// the program and is meant for RegisterBGIfont.

namespace fonts {

const void* TriplexFontImage();
const void* SmallFontImage();
const void* SansSerifFontImage();
const void* GothicFontImage();

}  // namespace fonts

}  // namespace kirra
