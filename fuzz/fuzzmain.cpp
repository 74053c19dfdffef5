// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One libFuzzer target: ALVORA_FUZZ_TARGET names the entry it drives.
#include "fuzz/fuzzentries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzEntry *const entry = FindFuzzEntry(ALVORA_FUZZ_TARGET);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", ALVORA_FUZZ_TARGET);
        std::abort();
    }
    return entry->run(data, size);
}
