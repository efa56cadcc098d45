#pragma once
// The results every manager operation answers. Success is 0 or a positive value; the failures
// keep their historical values because callers and traces compare against them.
constexpr int WL_OK = 0;
// A name or keyed entry that is already in use, or missing.
constexpr int WL_IN_USE = -14996;
// A static page's file name that another page already has.
constexpr int WL_FILE_NAME_IN_USE = -14992;
// Bad parameters, or an id that does not exist ("Bad Params").
constexpr int WL_BAD_PARAMS = -14997;
// The object has not been initialised ("The Object is not initialized").
constexpr int WL_NOT_INITIALISED = -14998;
// Any other failure; its reason is the object's last error text.
constexpr int WL_FAILED = -14999;
// Marks a traced function that returns no value.
constexpr int WL_NO_RESULT = -15000;
