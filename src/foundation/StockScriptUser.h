#pragma once
// The user name with which the program's inventory download logs in to a published store's stock
// script. The data archive's build reads it from this line and writes it into that script, so the
// two cannot disagree.
inline constexpr char kStockScriptUser[] = "wlmstocks";
