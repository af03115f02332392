#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/PngWriter.h"

namespace kirra {

namespace pc { class Machine; }

namespace hosts {

// The screenshot and state dump that a run owes when it ends (--screenshot,
// --dump). A host that ends the run itself (a finished script, a closed
// window) captures them just before it halts the program, so that nothing
// done while the program unwinds can change them; when the program ends on
// its own they are taken as the host is told of the end.
class FinalFiles {
public:
    // The PNG file to write at the end; empty writes none.
    void SetScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // The JSON state dump to write at the end; empty writes none.
    void SetDump(std::string path) { dumpPath_ = std::move(path); }

    // Takes the screen (with the cursor) and the dump now.
    void Capture(pc::Machine& machine);

    // Writes what is asked for, from the capture if there is one, and
    // forgets the capture. Each file that cannot be written gets one line on
    // standard error and leaves nothing behind; the result counts them.
    unsigned Write(pc::Machine& machine);

private:
    std::string screenshotPath_;
    std::string dumpPath_;
    std::optional<std::vector<std::uint8_t>> screen_;
    PngWriter::ScreenFacts facts_;  // The colours, mode and page of screen_.
    std::optional<std::string> dumpText_;
};

}  // namespace hosts

}  // namespace kirra
