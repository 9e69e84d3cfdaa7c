// The device error handler's own state.
#pragma once

struct ErrorHandlerState {
    bool inForce = false;   // from installErrorHandler until it withdraws
    bool handling = false;  // while a failure is being handled
};
