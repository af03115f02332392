#pragma once

namespace kirra {

// The four stroked font images that are compiled into the program, so that
// registering them reads no file. Each pointer stays valid for the life of
// the program and is meant for RegisterBGIfont.

namespace fonts {

const void* TriplexFontImage();  // the triplex font's image, linked into the program
const void* SmallFontImage();  // the small font's image
const void* SansSerifFontImage();  // the sans-serif font's image
const void* GothicFontImage();  // the gothic font's image

}  // namespace fonts

}  // namespace kirra
