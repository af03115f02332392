/*
 * Carries text between the program and the clipboard of the current machine's host, converting
 * between code page 437 and the host's UTF-8.
 */
#include "platform/clipboard/Clipboard.h"

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/clipboard/CodePage437.h"

namespace kirra {

namespace pc {

std::optional<std::string> ReadClipboard()
{
    return CodePage437::FromUtf8(Machine::Current().host().ClipboardText());
}

void WriteClipboard(std::string_view text)
{
    Machine::Current().host().SetClipboardText(CodePage437::ToUtf8(text));
}

}  // namespace pc

}  // namespace kirra
