#pragma once

namespace kirra {

// The six later stroked fonts of the classic library, as Hershey look-alikes
// compiled into the program. They are linked only into programs that use
// them (the classic interface does), so the others stay as small as before.
// Each pointer stays valid for the life of the program and is meant for
// RegisterBGIfont.

namespace fonts {

const void* ScriptFontImage();  // font 5, a joined cursive
const void* SimplexFontImage();  // font 6, a single-stroke roman
const void* TriplexScriptFontImage();  // font 7, a triple-stroke italic
const void* ComplexFontImage();  // font 8, a double-stroke roman
const void* EuropeanFontImage();  // font 9, a tall narrow sans
const void* BoldFontImage();  // font 10, a heavy sans

}  // namespace fonts

}  // namespace kirra
