/*
 * Turns plain fields into the bytes of an old farm file. TVersion4Image::Build writes the header
 * and then hands one TVersion4Writer to each record in turn, and all of them append to its single
 * byte array. Nothing is patched afterwards, so the order of the calls is the file's layout and
 * moving one moves every later field. The version given to the writer decides the width of some
 * numbers and the presence of some bytes. Parts for which there is no field are written as zeros
 * to keep the positions right.
 */
#pragma once

// The test side's writer of version-4 farm files: every record of the old
// layout, built from plain fields, written with the old encodings.

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The old encodings, little-endian.
class TVersion4Writer
{
public:
    explicit TVersion4Writer(int Version) : FVersion(Version) {}

    int Version() const { return FVersion; }
    bool Wide() const { return FVersion >= 4080; }
    QByteArray& Bytes() { return FBytes; }

    void U8(int Value) { FBytes.append(static_cast<char>(Value & 0xFF)); }
    void I16(int Value)
    {
        U8(Value);
        U8(Value >> 8);
    }
    // Low half first: 100000 is 0x000186A0 and comes out as A0 86 01 00. The unsigned shift brings
    // zeros into the upper half of a negative number.
    void I32(std::int32_t Value)
    {
        I16(Value & 0xFFFF);
        I16(static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) >> 16));
    }
    void Zeros(int Count) { FBytes.append(Count, '\0'); }
    // The length byte counts the text before it is cut or padded to twelve, so a longer text makes
    // a field that TVersion4Stream::Str12 refuses.
    void Str12(const QString& Text)
    {
        const QByteArray latin = Text.toLatin1();
        U8(static_cast<int>(latin.size()));
        QByteArray field = latin.leftJustified(12, '\0', true);
        FBytes.append(field);
    }
    // The 6-byte real nearest Value: an exponent byte biased by 129, a 39-bit
    // fraction and the sign in the top bit.
    void Real6(double Value)
    {
        if (Value == 0) {
            Zeros(6);
            return;
        }
        int exponent = 0;
        const double mantissa = std::frexp(std::fabs(Value), &exponent); // 0.5 to 1
        // For 10, frexp gives 0.625 and 4; the fraction is (1.25 - 1) * 2^39 = 2^37 and the biased
        // exponent is 4 - 1 + 129 = 132. The leading 1 is not stored, which is why it is
        // subtracted here.
        auto fraction = static_cast<std::uint64_t>(std::llround((mantissa * 2 - 1) * std::ldexp(1.0, 39)));
        int biased = exponent - 1 + 129;
        // Rounding can lift a mantissa just below 2 to exactly 2, which needs a fortieth bit. That
        // value is the next power of two with a zero fraction.
        if (fraction >> 39) {
            fraction = 0;
            ++biased;
        }
        U8(biased);
        for (int i = 0; i < 4; ++i)
            U8(static_cast<int>(fraction >> (8 * i)));
        U8(static_cast<int>((fraction >> 32) & 0x7F) | (Value < 0 ? 0x80 : 0));
    }
    // A class record's numbers by version.
    void Number(std::int32_t Value)
    {
        // The narrow form keeps the low 16 bits: 40000 comes back as 40000 when read unsigned and
        // as -25536 when read signed.
        if (Wide())
            I32(Value);
        else
            I16(Value);
    }
    void Tail() { Zeros(Wide() ? 4 : 3); }

private:
    int FVersion;
    QByteArray FBytes;
};

// Arrays numbered from 1 as the old records number them.
using TMonths = std::array<int, 13>;

// One class of animals within a stock record. Slot 0 of N and of the monthly arrays is never
// written, so a value put there has no effect on the file.
struct TVersion4Class
{
    bool Present = false;
    std::array<std::int32_t, 11> N{};
    int W1 = 0;
    int W2 = 0;
    TMonths M1{}, M2{}, M4{}, Z{}, X{}, T{};

    void Write(TVersion4Writer& W) const
    {
        // The flag is the reverse of Present: 0 marks a class that is there. An absent one is
        // always 25 bytes, whatever the version, while a present one takes 184 bytes below 4080
        // and 300 from 4080.
        W.U8(Present ? 0 : 1);
        if (!Present) {
            W.Zeros(24);
            return;
        }
        for (int i = 1; i <= 10; ++i)
            W.Number(N[static_cast<std::size_t>(i)]);
        // The two weights stand before the monthly tables in the narrow layout and after them in
        // the wide one, so exactly one of the two blocks writes them.
        if (!W.Wide()) {
            W.I16(W1);
            W.I16(W2);
        }
        // The null entry holds the place of a third table of twelve numbers, written as zeros.
        // Without it M4 would land twelve numbers too early.
        for (const TMonths* months : {&M1, &M2, static_cast<const TMonths*>(nullptr), &M4})
            for (int i = 1; i <= 12; ++i)
                W.Number(months ? (*months)[static_cast<std::size_t>(i)] : 0);
        if (W.Wide()) {
            W.I16(W1);
            W.I16(W2);
        }
        for (const TMonths* months : {&Z, &X})
            for (int i = 1; i <= 12; ++i)
                W.I16((*months)[static_cast<std::size_t>(i)]);
        for (int i = 1; i <= 12; ++i)
            W.U8(T[static_cast<std::size_t>(i)]);
        W.Zeros(3);
    }
};

// One stock record; its class records in file order (9 for sheep, 13 for
// beef, 10 for deer), all absent until set.
struct TVersion4StockRecord
{
    QString Name = QStringLiteral("Sheep");
    int Species = 1;
    int Dam = 1;
    int Sire = 1;
    int F0 = 100;
    int F1 = 100;
    // Sheep: w0 to w3 of the shearing records of class numbers 1 to 9.
    std::array<std::array<int, 4>, 10> Shearing{};
    std::array<double, 6> BirthWeights{};
    int Y = 1;
    // Deer: the velvetting half-months of class numbers 7 to 10.
    std::array<int, 4> Velvet{};
    // The file carries no count of these, so the size has to fit the species. Of sets it; a record
    // made without Of has none and writes its body alone.
    std::vector<TVersion4Class> Classes;

    static TVersion4StockRecord Of(int Species)
    {
        TVersion4StockRecord record;
        record.Species = Species;
        record.Name = Species == 1   ? QStringLiteral("Sheep")
                      : Species == 2 ? QStringLiteral("Beef")
                                     : QStringLiteral("Deer");
        record.Classes.resize(Species == 1 ? 9 : Species == 2 ? 13 : 10);
        return record;
    }

    void Write(TVersion4Writer& W) const
    {
        W.Str12(Name);
        W.Zeros(2 + 144);
        // These six bytes exist only in versions 4060 to 4079, so an image at 4080 is without them
        // again.
        if (W.Version() >= 4060 && W.Version() < 4080)
            W.Zeros(6);
        W.U8(Species);
        W.U8(Dam);
        W.U8(Sire);
        if (Species == 1) {
            W.U8(0);
            W.U8(F0);
            W.U8(F1);
            W.U8(0);
            W.Zeros(18 + 36 + 32 + 16);
            for (int k = 1; k <= 9; ++k)
                for (const int w : Shearing[static_cast<std::size_t>(k)])
                    W.I16(w);
            for (const double weight : BirthWeights)
                W.Real6(weight);
            W.Zeros(36 + 12);
            W.U8(Y);
            W.Zeros(7 * 72 + 12);
        } else if (Species == 2) {
            W.Zeros(2);
            W.U8(F0);
            W.U8(0);
            W.Zeros(6 + (W.Wide() ? 24 : 6) + 36 + 16 + 8);
            for (const double weight : BirthWeights)
                W.Real6(weight);
            W.Zeros(36);
            W.U8(Y);
            W.Zeros(1 + 5 * 72 + 6);
        } else if (Species == 3) {
            W.Zeros(2);
            W.U8(F0);
            W.Zeros(2 + 6 + 1 + (W.Wide() ? 4 : 2) + 18 + 16 + 8);
            W.Real6(BirthWeights[0]);
            W.Real6(BirthWeights[1]);
            W.Zeros(12);
            for (const int h : Velvet)
                W.U8(h);
            W.U8(Y);
            W.Zeros(1 + 7 * 72 + 12);
        } else {
            // For a species other than 1 to 3 the record stops after its three leading numbers,
            // with neither a body nor classes.
            return;
        }
        W.Tail();
        for (const TVersion4Class& record : Classes)
            record.Write(W);
    }
};

// Feed is a feed number from 1, with 0 in an empty slot. The four times are half-months counted
// from early July: 13 is early January and 20 is late April.
struct TVersion4Crop
{
    int Feed = 0;
    int Sown = 0;
    int Ended = 0;
    int FeedingStart = 0;
    int FeedingEnd = 0;
    double Area = 0;
    double YieldPerHa = 0;
    double Yield = 0;
};

struct TVersion4Paddock
{
    QString Name = QStringLiteral("Flats");
    int Area = 10;
    int Pasture = 1;
    TMonths Growth{}, NArea{}, NRate{}, NResponse{};
    std::vector<TVersion4Crop> Crops;

    void Write(TVersion4Writer& W) const
    {
        W.Str12(Name);
        W.I16(Area);
        W.Zeros(4);
        W.U8(Pasture);
        W.Zeros(2);
        for (const TMonths* months : {&Growth, &NArea, &NRate, &NResponse})
            for (int i = 1; i <= 12; ++i)
                W.I16((*months)[static_cast<std::size_t>(i)]);
        // A paddock always has fifteen crop slots of 28 bytes. Missing crops become zero records,
        // and crops past the fifteenth are left out.
        for (std::size_t i = 0; i < 15; ++i) {
            const TVersion4Crop crop = i < Crops.size() ? Crops[i] : TVersion4Crop{};
            W.U8(crop.Feed);
            W.U8(0);
            W.I16(crop.Sown);
            W.I16(crop.Ended);
            W.I16(crop.FeedingStart);
            W.I16(crop.FeedingEnd);
            W.Real6(crop.Area);
            W.Real6(crop.YieldPerHa);
            W.Real6(crop.Yield);
        }
    }
};

struct TVersion4Prices
{
    std::array<int, 14> L{};
    std::array<int, 13> SL{}, SC{}, SD{};
    std::array<int, 28> C{};
    std::array<int, 25> D{};
    std::array<int, 6> V{};
    // The sheep, beef and deer store pairs (a, b) in file order.
    std::array<std::array<int, 2>, 31> Store{};
    std::array<int, 3> Wool{};
    std::array<int, 6> SH{};
    int Velvetting = 0;
    int Nitrogen = 0;
    std::array<double, 3> Health{};

    // These are percentages, and a column's factor is worked out from two of them, as in (100 +
    // 100) / 200 = 1 for SC. Starting at 100 leaves prices unscaled until a test sets its own.
    TVersion4Prices()
    {
        SL.fill(100);
        SC.fill(100);
        SD.fill(100);
    }

    void Write(TVersion4Writer& W) const
    {
        const qsizetype start = W.Bytes().size();
        for (const int price : L)
            W.I16(price);
        // Skips slot 0 of the arrays that are numbered from 1. L and V are numbered from 0 and are
        // written whole by their own loops.
        const auto from1 = [&W](const auto& Values) {
            for (std::size_t i = 1; i < Values.size(); ++i)
                W.I16(Values[i]);
        };
        from1(SL);
        from1(C);
        from1(SC);
        from1(D);
        W.Zeros(6);
        from1(SD);
        for (const int price : V)
            W.I16(price);
        W.Zeros(18);
        for (const auto& pair : Store) {
            W.I16(pair[0]);
            W.I16(pair[1]);
        }
        W.Zeros(124);
        for (const int price : Wool) {
            W.I16(price);
            W.I16(0);
        }
        for (const int charge : SH)
            W.I16(charge);
        W.I16(Velvetting);
        W.I16(Nitrogen);
        W.Zeros(22);
        for (const double cost : Health)
            W.Real6(cost);
        W.Zeros(24 + 81);
        // The record has a fixed size, so a field added or dropped above shows up here in a debug
        // build instead of as a misread feed further on.
        Q_ASSERT(W.Bytes().size() - start == 659);
    }
};

struct TVersion4Feed
{
    QString Name;
    QString UnitName = QStringLiteral("bale");
    int UnitSize = 20;
    int DM = 85;
    int MD = 95;
    int DefYield = 100;
    double CostHa = 0;
    double CostUnit = 0;
    double CashPrice = 0;
    double CashPriceElse = 0;
    bool Used = false;

    void Write(TVersion4Writer& W) const
    {
        // Each feed takes 67 bytes. The two constant zeros below hold the places of a 16-bit
        // number after MD and of a real before CostHa.
        W.Str12(Name);
        W.Str12(UnitName);
        W.I16(UnitSize);
        W.I16(DM);
        W.I16(MD);
        W.I16(0);
        W.I16(DefYield);
        W.Real6(0);
        W.Real6(CostHa);
        W.Real6(CostUnit);
        W.Real6(CashPrice);
        W.Real6(CashPriceElse);
        W.U8(Used ? 1 : 0);
    }
};

struct TVersion4Supplement
{
    int Feed = 1;
    double Amount = 0;
};

// A whole file, from its version word on.
struct TVersion4Image
{
    int Version = 4080;
    QString FarmName = QStringLiteral("OLDFARM");
    QString Description = QStringLiteral("Hill farm");
    int Dated = 0;
    int StartMonth = 1;
    double InitialCover = 1500;
    std::vector<TVersion4StockRecord> Stock;
    std::vector<TVersion4Paddock> Paddocks;
    int Count21 = 0;
    int Count61 = 0;
    TVersion4Prices Prices;
    std::array<int, 6> CattleDressing{500, 510, 520, 530, 540, 550};
    std::array<int, 6> DeerDressing{560, 570, 580, 590, 600, 610};
    std::array<TVersion4Feed, 28> Feeds;
    std::vector<TVersion4Supplement> Supplements;

    // The four counts in the header come before the records they count, so the stock and paddock
    // counts are taken from the vectors and cannot disagree with what follows. Each is one byte,
    // which limits a file to 255 of a kind.
    QByteArray Build() const
    {
        TVersion4Writer w(Version);
        w.I16(Version);
        w.Str12(FarmName);
        w.Str12(Description);
        w.U8(Dated);
        // Below 4010 the header is 42 bytes long, and from 4010 it is 43; the start month and all
        // after it move by one.
        if (Version >= 4010)
            w.U8(0);
        w.U8(0);
        w.I16(StartMonth);
        w.Real6(InitialCover);
        w.U8(static_cast<int>(Stock.size()));
        w.U8(static_cast<int>(Paddocks.size()));
        w.U8(Count21);
        w.U8(Count61);
        for (const TVersion4StockRecord& record : Stock)
            record.Write(w);
        for (const TVersion4Paddock& paddock : Paddocks)
            paddock.Write(w);
        w.Zeros(Count21 * 21 + Count61 * 61);
        Prices.Write(w);
        // Steps over the 129 bytes between the prices and the dressing-out figures, which are
        // tenths of a per cent.
        w.Zeros(1 + 18 + 24 + 20 + 14 + 14 + 14 + 24);
        for (const int pct : CattleDressing)
            w.I16(pct);
        for (const int pct : DeerDressing)
            w.I16(pct);
        // All 28 feeds are written, used or not, because their position is the number by which
        // crops and supplements name them.
        for (const TVersion4Feed& feed : Feeds)
            feed.Write(w);
        w.I16(static_cast<int>(Supplements.size()));
        for (const TVersion4Supplement& supplement : Supplements) {
            w.I16(supplement.Feed);
            w.Zeros(144 + 12);
            w.Real6(supplement.Amount);
            w.U8(0);
        }
        return w.Bytes();
    }
};
