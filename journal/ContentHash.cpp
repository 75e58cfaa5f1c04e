/*
 * Boils the .json files lying directly in a folder down to one number, written as text. The paths
 * are gathered and sorted first, then each file's name, size and bytes go through Mix, which
 * carries a single running hash from file to file, so the order of the calls shapes the result. A
 * failure returns an empty string and fills the error.
 */
#include "journal/ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace lk {

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Without the cast a byte above 127 could be sign-extended where char is signed and flip
        // the upper bits, giving other hashes on other platforms.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kPrime;
    }
}

}  // namespace

std::string ContentHash::Of(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    if (ec) {
        error =
            "the content folder '" + folder.string() + "' cannot be read (" + ec.message() + ")";
        return {};
    }
    // Directory iteration has no fixed order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::uint64_t hash = kOffset;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A file that could not be opened has failbit without eofbit and is refused here, not
        // hashed as empty.
        if (!in.good() && !in.eof()) {
            error = "the content file '" + file.string() + "' cannot be read";
            return {};
        }
        // The name and the size keep a byte moved from one file to the next from hashing alike.
        const std::string name =
            file.filename().string() + '\0' + std::to_string(bytes.size()) + '\0';
        Mix(hash, name.data(), name.size());
        Mix(hash, bytes.data(), bytes.size());
    }
    // Sixteen digits and the terminator; %016llx keeps leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace lk
