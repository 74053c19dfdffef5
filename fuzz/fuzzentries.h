// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The readers of outside text, each behind one entry taking raw bytes. The
// fuzz targets call them from libFuzzer; the regression test replays kept
// inputs through the very same functions in the normal build.

struct FuzzEntry
{
    const char *name;   // the target's name: fuzz_<name>, fuzz/corpus/<name>/
    int (*run)(const uint8_t *data, size_t size);
};

std::span<const FuzzEntry> FuzzEntries();
// nullptr for an unknown name.
const FuzzEntry *FindFuzzEntry(std::string_view name);

// An invariant a reader broke: prints what and aborts, which both libFuzzer
// and the test runner report as a failure.
[[noreturn]] void FuzzInvariantFailed(const char *what, const char *file, int line);
#define FUZZ_CHECK(condition)                                                  \
    do {                                                                       \
        if (!(condition))                                                      \
            FuzzInvariantFailed(#condition, __FILE__, __LINE__);               \
    } while (false)
