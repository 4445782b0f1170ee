/*
 * Writes and reads the records of a fund file and restates a fund for a share split. The readers
 * take values in the order the writers put them, so readHeader must run before the first readYear.
 * applySplit changes data in memory only; the file changes when the caller passes the result to
 * writeFund.
 */
#include "funds/fund_file.h"

#include "common/numfmt.h"
#include "common/records.h"

namespace pw::funds {

void writeFund(DataFile& f, const FundHeader& h, std::span<const YearLine> years) {
    writeRecord(f, {h.name});
    writeRecord(f, {h.charge});
    writeRecord(f, {h.start});
    for (const auto& y : years) writeRecord(f, {y.year, y.dividend, y.distribution, y.close});
}

void appendYear(DataFile& f, float year, double dividend, float distribution, float close) {
    writeRecord(f, {year, dividend, distribution, close});
}

FundHeader readHeader(DataFile& f) {
    FundHeader h;
    h.name = f.readText();
    h.charge = readFloat(f);
    h.start = readFloat(f);
    return h;
}

YearLine readYear(DataFile& f) {
    YearLine y;
    y.year = readFloat(f);
    y.dividend = readFloat(f);
    y.distribution = readFloat(f);
    y.close = readFloat(f);
    return y;
}

void applySplit(FundHeader& h, std::vector<YearLine>& years, float ratio) {
    auto divided = [ratio](float v) { return storeF(static_cast<double>(v) / ratio); };
    // All divisions first, so a failing one leaves the caller's data whole.
    const float start = divided(h.start);
    std::vector<YearLine> out(years);
    // The year stays as it is, since it is no amount per share. With a ratio of 2, a close of
    // 10.50 becomes 5.25.
    for (auto& y : out) {
        y.dividend = divided(y.dividend);
        y.distribution = divided(y.distribution);
        y.close = divided(y.close);
    }
    h.start = start;
    years = std::move(out);
}

}  // namespace pw::funds
