// The terminal keyboard on a pseudo terminal: keys decoded from its bytes,
// the Esc key after the short wait, the end when the terminal hangs up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/keyboard/terminal_keyboard.h"
#include "state/program_error.h"

namespace {

// The test plays the terminal by writing to the master side, and the keyboard under test reads the
// slave side.
class TerminalKeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        // O_NOCTTY keeps the pseudo terminal from becoming the controlling terminal of the test,
        // whose closing could send the test a SIGHUP.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        // The slave can be opened only after unlockpt.
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios modes{};
        tcgetattr(slave, &modes);
        // Without raw mode the terminal driver would hold bytes back until a line end, turn CR
        // into LF and use DEL to erase.
        cfmakeraw(&modes);
        tcsetattr(slave, TCSANOW, &modes);
        terminal.inputFd = slave;
        terminal.modes = &terminalModes;
        terminal.screen = &screen;
        keyboard = terminalKeyboard(terminal);
    }
    void TearDown() override {
        // A master of -1 was already closed by the test itself.
        if (master >= 0) close(master);
        close(slave);
    }
    void type(const std::string& bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    Text nextKey() {
        keyboard.waitForKey(keyboard.context);
        Text key;
        EXPECT_TRUE(keyboard.takeKey(keyboard.context, key));
        return key;
    }
    int master = -1;
    int slave = -1;
    TerminalModes terminalModes;
    TerminalScreen screen;
    TerminalKeyboard terminal;
    Keyboard keyboard;
};

TEST_F(TerminalKeyboardTest, TakeKeyDoesNotWaitAndKeysComeInOrder) {
    Text key;
    EXPECT_FALSE(keyboard.takeKey(keyboard.context, key));
    // Six bytes make four keys; the three bytes of the Up sequence become NUL and 72.
    type("a\x1b[A\r\x7f");
    EXPECT_EQ(nextKey(), "a");
    EXPECT_EQ(nextKey(), (Text{'\0', 72}));
    EXPECT_EQ(nextKey(), "\r");
    EXPECT_EQ(nextKey(), "\b");
}

TEST_F(TerminalKeyboardTest, EscAloneBecomesTheEscKeyAfterTheWait) {
    type("\x1b");
    EXPECT_EQ(nextKey(), "\x1b");
}

TEST_F(TerminalKeyboardTest, DiscardDropsWhatWasTyped) {
    type("abc");
    keyboard.discardTypedKeys(keyboard.context, 1);
    Text key;
    EXPECT_FALSE(keyboard.takeKey(keyboard.context, key));
    // A key typed after the discard must still come through.
    type("d");
    EXPECT_EQ(nextKey(), "d");
}

TEST_F(TerminalKeyboardTest, HangUpEndsTheWait) {
    close(master);
    // This keeps TearDown from closing the descriptor a second time.
    master = -1;
    EXPECT_THROW(keyboard.waitForKey(keyboard.context), InputEnded);
    EXPECT_TRUE(terminal.input.endReported);
}

}  // namespace
