// Data-file records. A typed name resolves inside its own directory or is
// refused; a record written under it reads back equal (text as written,
// with a double quote turned apostrophe; numbers as their plain form says);
// any bytes at all read as fields or end in a file error; and a number
// field reads only in the form the writer makes, to the value the C library
// gives the same digits.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/numfmt.h"
#include "common/parse.h"
#include "common/records.h"
#include "fuzz_check.h"
#include "common/error.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path dir, driveA;
    Scratch() {
        dir = fs::temp_directory_path() / ("pennywit-fuzz-records-" + std::to_string(getpid()));
        driveA = dir / "a";
        fs::remove_all(dir);
        fs::create_directories(driveA);
    }
    ~Scratch() { fs::remove_all(dir); }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

using Value = std::variant<std::string, float, double>;

// The number a plain form stands for, its "D" exponent read as "E".
double valueOf(std::string text) {
    for (char& c : text)
        if (c == 'D') c = 'E';
    return std::strtod(text.c_str(), nullptr);
}

// Fields of one record: 't', a length byte and text; 'f' and 4 bytes; 'd'
// and 8 bytes. Non-finite numbers are left out: checked stores keep them
// out of every variable that is written.
std::vector<Value> readFields(std::string_view in) {
    std::vector<Value> out;
    std::size_t i = 0;
    while (i < in.size() && out.size() < 16) {
        const char kind = in[i++];
        if (kind == 'f' && i + 4 <= in.size()) {
            float f;
            std::memcpy(&f, in.data() + i, 4);
            i += 4;
            if (std::isfinite(f)) out.emplace_back(f);
        } else if (kind == 'd' && i + 8 <= in.size()) {
            double d;
            std::memcpy(&d, in.data() + i, 8);
            i += 8;
            if (std::isfinite(d)) out.emplace_back(d);
        } else if (i < in.size()) {
            const std::size_t want = static_cast<unsigned char>(in[i++]);
            const std::size_t len = std::min(want, in.size() - i);
            out.emplace_back(std::string(in.substr(i, len)));
            i += len;
        }
    }
    return out;
}

void checkName(pw::FileSystem& files, std::string_view name, std::string_view ext) {
    fs::path p;
    try {
        p = files.resolve(name, ext);
    } catch (const pw::PlatformError& fault) {
        const pw::AppError e(fault);
        FUZZ_CHECK(e.number() == pw::err::BadFileName || e.number() == pw::err::DiskNotReady, "error %d",
                   e.number());
        return;
    }
    FUZZ_CHECK(pw::FileSystem::validName(name), "'%.*s' resolved but is not a valid name",
               static_cast<int>(name.size()), name.data());
    const fs::path parent = p.parent_path();
    FUZZ_CHECK(parent == scratch().dir || parent == scratch().driveA, "'%.*s' resolves to %s",
               static_cast<int>(name.size()), name.data(), p.c_str());
    const std::string file = p.filename().string();
    FUZZ_CHECK(file != "." && file != ".." && file.find('/') == std::string::npos, "file '%s'", file.c_str());
}

void roundTrip(pw::FileSystem& files, const std::vector<Value>& values) {
    std::vector<pw::Field> fields;
    for (const auto& v : values) {
        if (const auto* s = std::get_if<std::string>(&v)) fields.emplace_back(*s);
        else if (const auto* f = std::get_if<float>(&v)) fields.push_back(pw::Field::raw(pw::plainNumber(*f)));
        else fields.push_back(pw::Field::raw(pw::plainNumber(std::get<double>(v))));
    }
    {
        pw::DataFile out = files.openWrite("FUZZREC", ".TMP");
        out.writeRecord(fields);
        out.writeRecord(fields);  // a second record, so the line end is read too
    }
    pw::DataFile in = files.openRead("FUZZREC", ".TMP");
    for (int record = 0; record < 2; ++record) {
        for (const auto& v : values) {
            if (const auto* s = std::get_if<std::string>(&v)) {
                std::string want = *s;
                for (char& c : want)
                    if (c == '"') c = '\'';
                const std::string got = in.readText();
                FUZZ_CHECK(got == want, "text '%s' read back as '%s'", want.c_str(), got.c_str());
            } else if (const auto* f = std::get_if<float>(&v)) {
                const std::string text = pw::plainNumber(*f);
                FUZZ_CHECK(pw::plainForm(text), "the reader refuses the form '%s'", text.c_str());
                float got = 0;
                try {
                    got = pw::readFloat(in);
                } catch (const pw::AppError& e) {
                    // Shown with 7 digits, the largest floats round past the range.
                    FUZZ_CHECK(e.number() == pw::ioerr::BadNumber && std::isinf(static_cast<float>(valueOf(text))),
                               "'%s' read: error %d", text.c_str(), e.number());
                    continue;
                }
                FUZZ_CHECK(got == std::strtof(text.c_str(), nullptr), "'%s' read back as %.9g", text.c_str(),
                           static_cast<double>(got));
            } else {
                const std::string text = pw::plainNumber(std::get<double>(v));
                FUZZ_CHECK(pw::plainForm(text), "the reader refuses the form '%s'", text.c_str());
                double got = 0;
                try {
                    got = pw::readDouble(in);
                } catch (const pw::AppError& e) {
                    FUZZ_CHECK(e.number() == pw::ioerr::BadNumber && std::isinf(valueOf(text)),
                               "'%s' read: error %d", text.c_str(), e.number());
                    continue;
                }
                FUZZ_CHECK(got == valueOf(text), "'%s' read back as %.17g", text.c_str(), got);
            }
        }
    }
    FUZZ_CHECK(in.eof(), "more than the two records written");
}

// The bytes as a file of their own, read field by field in the order the
// bytes choose, until the end.
void readRaw(pw::FileSystem& files, std::string_view bytes) {
    {
        std::FILE* f = std::fopen((scratch().dir / "FUZZRAW.TMP").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    pw::DataFile in = files.openRead("FUZZRAW", ".TMP");
    std::size_t i = 0;
    try {
        for (int n = 0; n < 4096; ++n) {
            const unsigned char pick = i < bytes.size() ? static_cast<unsigned char>(bytes[i++]) : 0;
            switch (pick % 4) {
                case 0: (void)in.readText(); break;
                case 1: (void)pw::readFloat(in); break;
                case 2: (void)pw::readDouble(in); break;
                default:
                    if (in.eof()) return;
            }
        }
    } catch (const pw::AppError& e) {
        FUZZ_CHECK(e.number() == pw::ioerr::InputPastEnd || e.number() == pw::ioerr::BadNumber, "error %d",
                   e.number());
    } catch (const pw::PlatformError& fault) {
        const pw::AppError e(fault);
        FUZZ_CHECK(e.number() == pw::ioerr::InputPastEnd || e.number() == pw::ioerr::BadNumber, "error %d",
                   e.number());
    }
}

// One field's text against the form written another way: a pattern of
// the plain form, and the C library's reading of the digits.
void checkField(std::string_view field) {
    static const std::regex kForm(
        "-?(0|[1-9][0-9]*|[1-9][0-9]*[.][0-9]*[1-9]|[.][0-9]*[1-9]|[1-9]([.][0-9]*[1-9])?[ED][+-]([0-9]{2}|[1-9][0-9]{2}))");
    const std::string text(field);
    const bool form = std::regex_match(text, kForm) && text != "-0";
    FUZZ_CHECK(pw::plainForm(text) == form, "'%s': plain form %d", text.c_str(), !form);
    static const std::regex kDecimal("[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([EeDd][+-]?[0-9]+)?");
    const bool decimal = std::regex_match(text, kDecimal);
    FUZZ_CHECK(pw::decimalForm(text) == decimal, "'%s': decimal form %d", text.c_str(), !decimal);
    FUZZ_CHECK(!form || decimal, "'%s': the writer's form is no decimal", text.c_str());
    if (!form) return;
    std::string digits = text;
    for (char& c : digits)
        if (c == 'D') c = 'E';
    errno = 0;
    const double want = std::strtod(digits.c_str(), nullptr);
    const bool wantFits = !(errno == ERANGE && std::isinf(want));
    double d = 0;
    FUZZ_CHECK(pw::decimalValue(digits, d) == wantFits && (!wantFits || d == want), "'%s' reads %.17g, strtod %.17g",
               text.c_str(), d, want);
    errno = 0;
    const float wantF = std::strtof(digits.c_str(), nullptr);
    const bool wantFFits = !(errno == ERANGE && std::isinf(wantF));
    float f = 0;
    FUZZ_CHECK(pw::decimalValue(digits, f) == wantFFits && (!wantFFits || f == wantF),
               "'%s' reads %.9g, strtof %.9g", text.c_str(), static_cast<double>(f), static_cast<double>(wantF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    pw::FileSystem files(scratch().dir);
    files.setDriveA(scratch().driveA);

    // First line: a typed name, its extension after the last point.
    const std::size_t cut = in.find('\n');
    const std::string_view typed = in.substr(0, cut);
    const std::size_t dot = typed.rfind('.');
    const std::string_view name = typed.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : typed.substr(dot);
    checkName(files, name, ext);
    checkName(files, typed, ".MNY");

    const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : in.substr(cut + 1);
    roundTrip(files, readFields(rest));
    readRaw(files, in);
    for (std::size_t from = 0; from <= in.size();) {
        const std::size_t end = std::min(in.find_first_of(",\n", from), in.size());
        checkField(in.substr(from, std::min<std::size_t>(end - from, 64)));
        from = end + 1;
    }
    return 0;
}
