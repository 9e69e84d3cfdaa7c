/*
 * A constant table ties terminfo capability names to scan codes, and its length goes with it
 * because the header declares the array without a size.
 */
#include "platform/terminal/terminal_keys.h"

#include "console/scan_codes.h"

// The suffix 5 in the last four names marks the key pressed with Ctrl.
const KeyCapability KEY_CAPABILITIES[] = {
    {"kf1", SCAN_F1},         {"kf2", SCAN_F2},          {"kf3", SCAN_F3},          {"kf4", SCAN_F4},
    {"kf5", SCAN_F5},         {"kf6", SCAN_F6},          {"kf7", SCAN_F7},          {"kf8", SCAN_F8},
    {"kf9", SCAN_F9},         {"kf10", SCAN_F10},        {"kf11", SCAN_F11},        {"kf12", SCAN_F12},
    {"kcuu1", SCAN_UP},       {"kcud1", SCAN_DOWN},      {"kcub1", SCAN_LEFT},      {"kcuf1", SCAN_RIGHT},
    {"khome", SCAN_HOME},     {"kend", SCAN_END},        {"kpp", SCAN_PAGE_UP},     {"knp", SCAN_PAGE_DOWN},
    {"kich1", SCAN_INS},      {"kdch1", SCAN_DEL},       {"kLFT5", SCAN_CTRL_LEFT}, {"kRIT5", SCAN_CTRL_RIGHT},
    {"kEND5", SCAN_CTRL_END}, {"kHOM5", SCAN_CTRL_HOME},
};
// Worked out here, where the array's size is known, so a new row is counted by itself.
const std::size_t KEY_CAPABILITY_COUNT = sizeof(KEY_CAPABILITIES) / sizeof(KEY_CAPABILITIES[0]);
