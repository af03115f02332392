// The controls gallery, in-process on the headless host, driven by any bytes
// read as a script. Whatever the script does, every pass of the main loop
// must find the controls' invariants holding (the caret inside the text,
// the text within its maximum, the chosen item inside the list, the thumb
// inside its trough, a slider's or spin box's value within its bounds, a
// table's order a permutation of its rows, the shown tab page among the
// pages, one focus per form), now and then a full repaint must show the
// screen as it was, and the run must end without a crash, a sanitizer
// report or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "Gallery.h"
#include "manager/LinkedGraphics.h"
#include "manager/WindowManager.h"
#include "tests/fuzz/FuzzSession.h"
#include "tests/support/ControlInvariants.h"
#include "tests/support/RepaintOracle.h"

namespace {

using namespace kirra::fuzzing;

// The gallery's manager, checking the controls between two events.
class CheckedManager : public kirra::WindowManager {
public:
    // The main loop passes once a poll, most of them with nothing new; a
    // repaint of the whole screen on every pass would leave little time
    // for the inputs.
    static constexpr unsigned repaintEvery = 64;

    void Idle() override
    {
        for (const std::string& line : kirra::testing_support::ControlInvariants::Check(*this)) {
            std::fprintf(stderr, "gallery_fuzz: %s\n", line.c_str());
            std::abort();
        }
        if (++passes_ % repaintEvery != 0) return;
        const auto oracle = kirra::testing_support::RepaintOracle::Check(*this);
        if (oracle.differing != 0) {
            std::fprintf(stderr, "gallery_fuzz: oracle failed: a full repaint changes %zu pixels, the first at (%d,%d) from colour %d to %d\n",
                         oracle.differing, oracle.firstX, oracle.firstY, int{oracle.shown}, int{oracle.redrawn});
            std::abort();
        }
    }

private:
    unsigned passes_ = 0;
};

void RunCheckedGallery()
{
    kirra::RegisterLinkedGraphics();
    CheckedManager manager;
    gallery::BuildGallery(manager);
    manager.Run();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Script script;
    if (!ReadScript(data, size, script)) return -1;
    BoundedHost host(std::move(script));
    kirra::pc::Machine machine(host);
    const int code = machine.Run(RunCheckedGallery);
    // Quit ends with 0, and so does a script that runs out; a keystroke the
    // program never reads ends the run with the stall code.
    if (code != 0 && code != HeadlessHost::stalledExitCode) {
        std::fprintf(stderr, "gallery_fuzz: an exit code of its own: %d\n", code);
        std::abort();
    }
    return 0;
}
