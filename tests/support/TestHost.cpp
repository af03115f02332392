#include "tests/support/TestHost.h"

#include "platform/console/Console.h"

namespace kirra {

namespace testing_support {

// Nobody will strike a key in a unit test: waiting would never end, so the
// program ends instead.
void TestHost::WaitForKey()
{
    pc::Halt(3);
}

}  // namespace testing_support

}  // namespace kirra
