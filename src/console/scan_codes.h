// The PC scan codes that follow code 0 in the key text of an extended key.
#pragma once

// No key of the PC keyboard: what a typed character without a code page 437
// form, or a malformed one, becomes.
constexpr int SCAN_NO_KEY = 0;

// The function keys, plain and with Shift, Ctrl and Alt.
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F2 = 60;
constexpr int SCAN_F3 = 61;
constexpr int SCAN_F4 = 62;
constexpr int SCAN_F5 = 63;
constexpr int SCAN_F6 = 64;
constexpr int SCAN_F7 = 65;
constexpr int SCAN_F8 = 66;
constexpr int SCAN_F9 = 67;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_F11 = 133;
constexpr int SCAN_F12 = 134;
constexpr int SCAN_SHIFT_F1 = 84;  // to SCAN_SHIFT_F10 = 93
constexpr int SCAN_CTRL_F1 = 94;   // to SCAN_CTRL_F10 = 103
constexpr int SCAN_ALT_F1 = 104;   // to SCAN_ALT_F10 = 113
constexpr int SCAN_SHIFT_F11 = 135;
constexpr int SCAN_SHIFT_F12 = 136;
constexpr int SCAN_CTRL_F11 = 137;
constexpr int SCAN_CTRL_F12 = 138;
constexpr int SCAN_ALT_F11 = 139;
constexpr int SCAN_ALT_F12 = 140;

// The cursor and editing keys; with Shift they give the same codes.
constexpr int SCAN_UP = 72;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_END = 79;
constexpr int SCAN_PAGE_UP = 73;
constexpr int SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INS = 82;
constexpr int SCAN_DEL = 83;

constexpr int SCAN_CTRL_UP = 141;
constexpr int SCAN_CTRL_DOWN = 145;
constexpr int SCAN_CTRL_LEFT = 115;
constexpr int SCAN_CTRL_RIGHT = 116;
constexpr int SCAN_CTRL_HOME = 119;
constexpr int SCAN_CTRL_END = 117;
constexpr int SCAN_CTRL_PAGE_UP = 132;
constexpr int SCAN_CTRL_PAGE_DOWN = 118;
constexpr int SCAN_CTRL_INS = 146;
constexpr int SCAN_CTRL_DEL = 147;

constexpr int SCAN_ALT_UP = 152;
constexpr int SCAN_ALT_DOWN = 160;
constexpr int SCAN_ALT_LEFT = 155;
constexpr int SCAN_ALT_RIGHT = 157;
constexpr int SCAN_ALT_HOME = 151;
constexpr int SCAN_ALT_END = 159;
constexpr int SCAN_ALT_PAGE_UP = 153;
constexpr int SCAN_ALT_PAGE_DOWN = 161;
constexpr int SCAN_ALT_INS = 162;
constexpr int SCAN_ALT_DEL = 163;

// Alt with a letter: the scan code of the letter's key.
constexpr int SCAN_ALT_A = 30;
constexpr int SCAN_ALT_B = 48;
constexpr int SCAN_ALT_C = 46;
constexpr int SCAN_ALT_D = 32;
constexpr int SCAN_ALT_E = 18;
constexpr int SCAN_ALT_F = 33;
constexpr int SCAN_ALT_G = 34;
constexpr int SCAN_ALT_H = 35;
constexpr int SCAN_ALT_I = 23;
constexpr int SCAN_ALT_J = 36;
constexpr int SCAN_ALT_K = 37;
constexpr int SCAN_ALT_L = 38;
constexpr int SCAN_ALT_M = 50;
constexpr int SCAN_ALT_N = 49;
constexpr int SCAN_ALT_O = 24;
constexpr int SCAN_ALT_P = 25;
constexpr int SCAN_ALT_Q = 16;
constexpr int SCAN_ALT_R = 19;
constexpr int SCAN_ALT_S = 31;
constexpr int SCAN_ALT_T = 20;
constexpr int SCAN_ALT_U = 22;
constexpr int SCAN_ALT_V = 47;
constexpr int SCAN_ALT_W = 17;
constexpr int SCAN_ALT_X = 45;
constexpr int SCAN_ALT_Y = 21;
constexpr int SCAN_ALT_Z = 44;
