#pragma once
// The main tool bar's tools as narrow as their picture or label.
class wxToolBar;

// Each tool as wide as its own picture or label, with small gaps around it, rather than as wide
// as the widest label with the theme's roomy button padding: so the shop's commands fit a
// 1024-pixel screen instead of spilling into the bar's overflow menu. Run after each Realize.
void CompactToolBar(wxToolBar &tools);
