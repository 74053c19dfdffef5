// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of a start-up: reads a file whole into a fresh buffer and finds
// its lines, nothing more. Whole-process timings of the program's start-up
// are compared with this one on the same catalogue.
//   read_and_split FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_and_split FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<size_t>(st.st_size);
    char *bytes = static_cast<char *>(std::malloc(size + 1));
    size_t done = 0;
    while (bytes && done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    if (!bytes || done != size) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    size_t lines = 0;
    for (const char *at = bytes, *end = bytes + size; at < end; ++lines) {
        const void *lf = std::memchr(at, '\n', size_t(end - at));
        at = lf ? static_cast<const char *>(lf) + 1 : end;
    }
    std::printf("%zu lines\n", lines);
    std::free(bytes);
    return 0;
}
