#pragma once
// A small file system of its own for a test (tmpfs, so root only), gone
// again with the object, and a way to fill what is left of it.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace pw::test {

class SmallDisk {
public:
    // Mounted at `at` (made if missing) with tmpfs options such as "size=64k".
    SmallDisk(const std::filesystem::path& at, const char* options) : at_(at) {
        std::error_code ec;
        std::filesystem::create_directory(at_, ec);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Fills what is left, to the last byte, with a file named FILLER.
    void fill() {
        std::FILE* f = std::fopen((at_ / "FILLER").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(512, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        while (std::fputc('x', f) != EOF) {
        }
        std::fclose(f);
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace pw::test
