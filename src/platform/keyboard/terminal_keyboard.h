// The Keyboard record of a real terminal: bytes from its input through the
// key decoder, one poll on the input and the signals.
#pragma once
#include "platform/session/terminal_session.h"
#include "state/devices.h"

Keyboard terminalKeyboard(TerminalSession& session);
