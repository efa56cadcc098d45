#pragma once
// The C library gives every thread that allocates a heap of its own, up to eight a core, and each
// heap keeps the peak its threads reached: a generation's page and picture workers, a heap each,
// held about twice the memory they ever used at once. Once this is called, kSharedHeaps heaps
// (the first thread's among them) serve every thread that starts allocating afterwards; the
// workers lose little to sharing them. Process-wide; calling it again changes nothing.
constexpr int kSharedHeaps = 2;

void ShareHeaps();

// Gives the heaps' free pages back to the system. A generation frees hundreds of megabytes that
// the heaps would otherwise keep: what its next steps allocate then starts from what is in use.
void ReturnFreePages();
