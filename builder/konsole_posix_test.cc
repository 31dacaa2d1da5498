#include <string>

#include "gtest/gtest.h"
#include "konsole.h"
#include "test_hilfe.h"

namespace {

// Texts longer than one piece of the conversion buffer, with characters of
// one, two and three UTF-8 bytes falling on every piece boundary.
TEST(KonsolePosix, LongTextsComeOutWholeAsUtf8) {
  for (size_t cch : {1u, 340u, 341u, 342u, 1023u, 1024u, 1025u, 5000u}) {
    SCOPED_TRACE(cch);
    std::string text;
    for (size_t i = 0; i < cch; ++i) text.push_back(static_cast<char>(0x20 + (i * 37) % 0xE0));
    testing::internal::CaptureStdout();
    KonsoleSchreibe(text.data(), static_cast<int>(text.size()));
    KonsoleLeere();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), AlsUtf8(text));
  }
}

}  // namespace
