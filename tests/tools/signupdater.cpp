// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// alvora-sign-updater: makes an Ed25519 key pair and detached signatures for
// the updater the service publishes.
//
//   alvora-sign-updater keygen SECRET_FILE PUBLIC_FILE
//   alvora-sign-updater sign SECRET_FILE FILE        (writes FILE.sig)
//
// Keys are stored as one line of base64; a signature is its 64 raw bytes.

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Replaces out with the raw bytes of the whole file. An empty file counts as success and leaves
// out empty.
bool readFile(const std::string &path, Bytes &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Stream buffer iterators copy every byte as it is, whereas formatted reading would skip
    // whitespace and so change the message to be signed.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string &path, const unsigned char *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a late failure such as a full disk still shows in good().
    out.close();
    return out.good();
}

bool writeBase64(const std::string &path, const unsigned char *data, std::size_t size)
{
    // The encoded length includes the terminating NUL: 64 key bytes give 88 characters plus one.
    // The NUL is cut off below before the newline goes on.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.find('\0'));
    text += '\n';
    return writeFile(path, reinterpret_cast<const unsigned char *>(text.data()), text.size());
}

// Succeeds only when the text decodes to exactly size bytes, so a 32-byte public key is refused
// where the 64-byte secret key is wanted.
bool readBase64(const std::string &path, unsigned char *out, std::size_t size)
{
    Bytes text;
    if (!readFile(path, text))
        return false;
    // The decoder is given no characters to ignore, so the newline writeBase64 adds would make it
    // fail.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    std::size_t length = 0;
    return sodium_base642bin(out, size, reinterpret_cast<const char *>(text.data()), text.size(), nullptr, &length,
                             nullptr, sodium_base64_VARIANT_ORIGINAL)
        == 0
        && length == size;
}

// Exit code 2 marks a wrong call, apart from 1 for work that failed.
int usage()
{
    std::fprintf(stderr, "usage: alvora-sign-updater keygen SECRET_FILE PUBLIC_FILE\n"
                         "       alvora-sign-updater sign SECRET_FILE FILE\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before any other libsodium call; only a negative result is a failure.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "alvora-sign-updater: libsodium cannot start\n");
        return 1;
    }
    // Both commands take two file names, so one count, program name included, serves for both.
    if (argc != 4)
        return usage();
    const std::string command = argv[1];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    if (command == "keygen") {
        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        crypto_sign_keypair(publicKey, secretKey);
        // The secret key is written first, and the public key only if that worked. The result is
        // kept so that the key is wiped before either return.
        const bool ok = writeBase64(argv[2], secretKey, sizeof secretKey) && writeBase64(argv[3], publicKey, sizeof publicKey);
        sodium_memzero(secretKey, sizeof secretKey);
        if (!ok) {
            std::fprintf(stderr, "alvora-sign-updater: cannot write the keys\n");
            return 1;
        }
        return 0;
    }
    if (command != "sign")
        return usage();
    if (!readBase64(argv[2], secretKey, sizeof secretKey)) {
        std::fprintf(stderr, "alvora-sign-updater: %s is no secret key\n", argv[2]);
        return 1;
    }
    Bytes message;
    if (!readFile(argv[3], message)) {
        sodium_memzero(secretKey, sizeof secretKey);
        std::fprintf(stderr, "alvora-sign-updater: cannot read %s\n", argv[3]);
        return 1;
    }
    unsigned char signature[crypto_sign_BYTES];
    // No length is asked for, as a detached signature has a fixed size.
    crypto_sign_detached(signature, nullptr, message.data(), message.size(), secretKey);
    // Wiped right after its last use, before the write below can return early.
    sodium_memzero(secretKey, sizeof secretKey);
    if (!writeFile(std::string(argv[3]) + ".sig", signature, sizeof signature)) {
        std::fprintf(stderr, "alvora-sign-updater: cannot write %s.sig\n", argv[3]);
        return 1;
    }
    return 0;
}
