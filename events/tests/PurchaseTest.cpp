/*
 * Checks how a purchase derives its numbers and captions, and how its record is written and read
 * in the layouts of several file versions. MakePurchase fills an event with known values, and the
 * expected bytes are built field by field in a stream, with helpers for the base record and the
 * age parts. Written images are compared with those bytes and read back into a fresh event, while
 * the images of older versions are put together by hand and only read. Damaged images are made by
 * changing a field at a fixed offset, so they depend on the layouts the writing tests pin down.
 */
#include "events/acquire/Purchase.h"

#include "core/stream/Errors.h"
#include "events/BirthSpread.h"
#include "events/tests/EventImages.h"

namespace {

using Purchase = EventFarm;

// The values differ from one another, so a reader that takes two fields in the wrong order fails a
// check.
constexpr float Price = 12.5f;
constexpr float LiveWt = 41;
constexpr float LiveCV = 0.15f;
constexpr float WoolWt = 2.5f;

// A purchase of 20 adults with every stored value set.
TPurchase* MakePurchase(TEventList& Events)
{
    auto* purchase = Events.AddEvent<TPurchase>();
    purchase->SetEventDate(Day(2012, 9, 1));
    purchase->SetUniqueID(99);
    purchase->SetBaseNumber(20);
    // Setting a percentage also makes its part exist, and the record keeps it as a flag and a
    // fraction: 80 is written as true and 0.8, 110 as true and 1.1.
    purchase->Preg().SetPct(80);
    purchase->Lact().SetPct(110);
    purchase->SetSource1(psTransfer);
    TAcquireAge& adult = purchase->Adult();
    adult.ActualPrice().SetValue(Price);
    adult.SetUserField(pufPricePerKg);
    adult.SetLiveWt(LiveWt);
    adult.SetLiveCV(LiveCV);
    adult.SetWoolWt(WoolWt);
    // Only the weight is set for the offspring. The rest keeps its cleared values, no price, a
    // price per head and a CV of 0.1, and the expected current image relies on them.
    purchase->Offspring().SetLiveWt(12);
    return purchase;
}

TEST_F(Purchase, CaptionsAndNumbers)
{
    TPurchase* purchase = Add<TPurchase>(Day(2012, 9, 1));
    EXPECT_FALSE(purchase->Any());
    purchase->SetBaseNumber(20);
    EXPECT_TRUE(purchase->Any());
    struct Case
    {
        TPurchaseSrc Source;
        const char* Caption;
    };
    for (const Case& c :
         {Case{psStore, "Buy 20"}, Case{psTransfer, "Transfer 20"}, Case{psInitial, "Initial 20"}}) {
        purchase->SetSource1(c.Source);
        EXPECT_EQ(purchase->Caption(), c.Caption);
    }
    EXPECT_EQ(purchase->Description(), "Purchase");
    EXPECT_EQ(purchase->SortOrder(), 40);

    purchase->Lact().SetPct(50);
    // The offspring number is the base number times the lactation percentage: 7 * 0.5 = 3.5
    // becomes 4, and 5 * 0.5 = 2.5 becomes 2. The last pair leaves the base number at 0, where the
    // checks below start.
    for (const auto& [base, offspring] : {std::pair{7, 4}, std::pair{5, 2}, std::pair{0, 0}}) {
        purchase->SetBaseNumber(base);
        EXPECT_EQ(purchase->Offspring().Number(), offspring) << base << ": halves to the even neighbour";
    }
    purchase->SetBaseNumber(-3);
    EXPECT_EQ(purchase->BaseNumber(), 0) << "a negative number is refused";

    // The handler can stop a change by clearing Continue. It stays installed, so the base number
    // is 0 for the rest of this test.
    purchase->SetOnChangeNumber([](TAcquire*, bool& Continue) { Continue = false; });
    purchase->SetBaseNumber(30);
    EXPECT_EQ(purchase->BaseNumber(), 0) << "the handler kept the number";

    EXPECT_FALSE(purchase->Preg().Exists());
    // A negative default percentage becomes 0, which makes the pregnancy part dry. With 60 the
    // purchase as a whole is not dry either.
    purchase->Preg().SetDefPct(-5);
    EXPECT_EQ(purchase->Preg().Pct(), 0);
    EXPECT_TRUE(purchase->Preg().Dry());
    purchase->Preg().SetDefPct(60);
    EXPECT_EQ(purchase->Preg().Pct(), 60);
    EXPECT_FALSE(purchase->Dry());

    TAcquireAge& adult = purchase->Adult();
    EXPECT_EQ(adult.LiveCV(), 0.1f) << "a new part is cleared";
    EXPECT_EQ(adult.UserField(), pufPricePerHead);
    // LiveWtM is set first as a witness: the refused -1 must leave it at 30, while the accepted 35
    // resets it to 0. SetLiveWt therefore has to check its value before it touches the other
    // field.
    adult.SetLiveWtM(30);
    adult.SetLiveWt(-1);
    EXPECT_EQ(adult.EnteredLiveWt(), 0);
    EXPECT_EQ(adult.LiveWtM(), 30) << "a refused weight changes nothing";
    adult.SetLiveWt(35);
    EXPECT_EQ(adult.LiveWtM(), 0);
}

TEST_F(Purchase, WritesTheCurrentLayout)
{
    TPurchase* purchase = MakePurchase(Events());
    // The order is base record, number, pregnancy, lactation, source, adult part and offspring
    // part. The damage test counts its offsets back from the end of this layout, so a new field
    // here moves them.
    TStream expected;
    WriteBase(expected, blCurrent);
    expected.WriteInt32(20);
    expected.WriteBoolean(true);
    expected.WriteSingle(0.8f);
    expected.WriteBoolean(true);
    expected.WriteSingle(1.1f);
    expected.WriteByte(psTransfer);
    WritePart(expected, true, Price, pufPricePerKg, LiveWt, LiveCV, WoolWt);
    WritePart(expected, false, 0, pufPricePerHead, 12, 0.1f, 0);
    EXPECT_EQ(Written(*purchase).Data(), expected.Data());

    // Neither mode may lose a value. The event that was read is written again in the current
    // layout, so one comparison covers the whole record.
    for (const auto& [mode, version] :
         {std::pair{smCurrent, CurrentFileVersion}, std::pair{sm645, std::int16_t(6405)}}) {
        TStream image = Written(*purchase, mode);
        TPurchase* read = Events().AddEvent<TPurchase>();
        ReadAs(*read, image, version);
        EXPECT_TRUE(image.AtEnd());
        EXPECT_EQ(Written(*read).Data(), expected.Data()) << version;
    }
}

TEST_F(Purchase, Writes6371LayoutWithAnEmptyMatingHistory)
{
    TPurchase* purchase = MakePurchase(Events());
    // This layout has no place for pregnancy, lactation or offspring. After the price comes a dry
    // flag, false for this purchase at 80%, and the CV stands before the weight. The mating
    // history closes the record with its count, the once-a-day flag and two more integers.
    TStream expected;
    WriteBase(expected, bl6371);
    expected.WriteBoolean(true);
    expected.WriteSingle(Price);
    expected.WriteBoolean(false);
    expected.WriteSingle(WoolWt);
    expected.WriteInt32(20);
    expected.WriteByte(psTransfer);
    expected.WriteByte(pufPricePerKg);
    expected.WriteSingle(LiveCV);
    expected.WriteSingle(LiveWt);
    expected.WriteInt32(0);
    expected.WriteInt32(0);
    expected.WriteInt32(0); // no dairy matings
    expected.WriteBoolean(false);
    expected.WriteInt32(0);
    expected.WriteInt32(0);
    TStream image = Written(*purchase, sm6371);
    EXPECT_EQ(image.Data(), expected.Data());

    TPurchase* read = Events().AddEvent<TPurchase>();
    ReadAs(*read, image, 6371);
    EXPECT_TRUE(image.AtEnd());
    EXPECT_EQ(read->BaseNumber(), 20);
    EXPECT_EQ(read->Source1(), psTransfer);
    EXPECT_EQ(read->Adult().ActualPrice().Value(), Price);
    EXPECT_EQ(read->Adult().UserField(), pufPricePerKg);
    EXPECT_EQ(read->Adult().EnteredLiveWt(), LiveWt);
    EXPECT_EQ(read->Adult().LiveCV(), LiveCV);
    EXPECT_EQ(read->Adult().WoolWt(), WoolWt);
    // What the layout cannot hold comes back cleared, so a purchase saved this way loses its 80%
    // and the offspring weight of 12.
    EXPECT_FALSE(read->Preg().Exists()) << "not in that layout";
    EXPECT_EQ(read->Offspring().EnteredLiveWt(), 0);
}

TEST_F(Purchase, ReadsEveryOlderLayout)
{
    // Each image as the writer of its version laid the record out.
    struct Case
    {
        std::int16_t Version;
        std::function<void(TStream&)> Write;
        // These say which optional values the reader should find in the image. Where one is false
        // the default must remain, such as a price per head.
        bool UserField, BuyDry, MobName;
    };
    // Price alone (present when above 0) before 6356, then with its flag.
    const auto price = [](TStream& S, std::int16_t Version) {
        if (Version >= 6356)
            S.WriteBoolean(true);
        S.WriteSingle(Price);
    };
    // The layout of 6132 to 6374 after the base record.
    const auto middle = [price](std::int16_t Version, bool MobName, bool UserField) {
        // The returned writer runs after this call has ended, so it copies the version and the
        // flags; references to them would dangle.
        return [=](TStream& S) {
            price(S, Version);
            S.WriteBoolean(true); // BuyDry
            S.WriteSingle(WoolWt);
            S.WriteInt32(20);
            S.WriteByte(psWeanNotUsed);
            if (MobName)
                S.WriteString(QStringLiteral("Ewes"));
            if (UserField)
                S.WriteByte(pufPricePerKg);
            S.WriteSingle(LiveCV);
            S.WriteSingle(LiveWt);
        };
    };
    const Case cases[] = {
        {6120,
         [](TStream& S) {
             // In the oldest image the wool weight follows the price at once, with neither a price
             // flag nor a dry flag between them.
             WriteBase(S, bl6200);
             S.WriteSingle(Price);
             S.WriteSingle(WoolWt);
             S.WriteInt32(20);
             S.WriteByte(psWeanNotUsed);
             S.WriteSingle(LiveCV);
             S.WriteSingle(LiveWt);
         },
         false, false, false},
        {6200,
         [middle](TStream& S) {
             WriteBase(S, bl6200);
             middle(6200, false, false)(S);
         },
         false, true, false},
        {6305,
         [middle](TStream& S) {
             WriteBase(S, bl6305);
             middle(6305, true, true)(S);
         },
         true, true, true},
        {6316,
         [middle](TStream& S) {
             WriteBase(S, bl6305);
             middle(6316, false, true)(S);
             // This image ends with 24 zero bytes, a birth spread and one more byte. The reader
             // has to consume exactly that much, or the AtEnd check fails. One week of the spread
             // is set so that it is not empty.
             S.WriteBytes(QByteArray(8 + 16, '\0'));
             TBirthSpread spread;
             spread.SetPctByWeek(3, 20);
             spread.WriteStream(S);
             S.WriteByte(1);
         },
         true, true, false},
        {6360,
         [middle](TStream& S) {
             WriteBase(S, bl6305);
             middle(6360, false, true)(S);
             // The history is 8 zero bytes, a count of 0, the once-a-day flag and 8 more zero
             // bytes. This is the one image where OnceADay must be read as true.
             S.WriteBytes(QByteArray(8, '\0'));
             S.WriteInt32(0);
             S.WriteBoolean(true);
             S.WriteBytes(QByteArray(8, '\0'));
         },
         true, true, false},
        {6376,
         [price](TStream& S) {
             WriteBase(S, bl6305);
             // Here the number, weight, CV and wool weight come before the price, with 16 zero
             // bytes in between, so the shared middle writer cannot be used.
             S.WriteInt32(20);
             S.WriteSingle(LiveWt);
             S.WriteSingle(LiveCV);
             S.WriteSingle(WoolWt);
             S.WriteBytes(QByteArray(16, '\0'));
             price(S, 6376);
             S.WriteBoolean(true);
             S.WriteByte(psWeanNotUsed);
             S.WriteByte(pufPricePerKg);
             S.WriteBytes(QByteArray(8, '\0'));
             S.WriteInt32(0);
             S.WriteBoolean(false);
             S.WriteBytes(QByteArray(8, '\0'));
         },
         true, true, false},
        {6390,
         [price](TStream& S) {
             WriteBase(S, bl6390);
             S.WriteInt32(20);
             S.WriteSingle(LiveWt);
             S.WriteSingle(LiveCV);
             S.WriteSingle(WoolWt);
             // Pregnancy and lactation, each a flag and a fraction, take the place of the dry
             // flag, so 0.8 is read as 80%. No history count or once-a-day flag follows at the
             // end.
             S.WriteBoolean(true);
             S.WriteSingle(0.8f);
             S.WriteBoolean(false);
             S.WriteSingle(0);
             price(S, 6390);
             S.WriteByte(psWeanNotUsed);
             S.WriteByte(pufPricePerKg);
             S.WriteBytes(QByteArray(8, '\0'));
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        TStream image;
        c.Write(image);
        TPurchase* read = Events().AddEvent<TPurchase>();
        ReadAs(*read, image, c.Version);
        EXPECT_TRUE(image.AtEnd()) << c.Version;
        // The two images with the bl6200 base, 6120 and 6200, must not yield the ID 99; the later
        // ones must.
        EXPECT_EQ(read->UniqueID() == 99, c.Version > 6302) << c.Version;
        EXPECT_EQ(read->EventDate(), Day(2012, 9, 1)) << c.Version;
        EXPECT_EQ(read->BaseNumber(), 20) << c.Version;
        EXPECT_EQ(read->Source1(), psTransfer) << c.Version << ": the older wean source is a transfer";
        EXPECT_TRUE(read->Adult().ActualPrice().Exists()) << c.Version;
        EXPECT_EQ(read->Adult().ActualPrice().Value(), Price) << c.Version;
        EXPECT_EQ(read->Adult().UserField(), c.UserField ? pufPricePerKg : pufPricePerHead) << c.Version;
        EXPECT_EQ(read->Adult().EnteredLiveWt(), LiveWt) << c.Version;
        EXPECT_EQ(read->Adult().LiveCV(), LiveCV) << c.Version;
        EXPECT_EQ(read->Adult().WoolWt(), WoolWt) << c.Version;
        EXPECT_EQ(read->BuyDry(), c.BuyDry) << c.Version;
        // A true dry flag is read as a pregnancy that exists at 0%. The part therefore exists for
        // those images as well as for 6390, the one with a stored percentage.
        EXPECT_EQ(read->Preg().Exists(), c.BuyDry || c.Version == 6390) << c.Version;
        EXPECT_FLOAT_EQ(read->Preg().Pct(), c.Version == 6390 ? 80.0f : 0.0f) << c.Version;
        EXPECT_EQ(read->SourceMobNameNotUsed(), c.MobName ? QStringLiteral("Ewes") : QString()) << c.Version;
        EXPECT_EQ(read->Matings().OnceADay(), c.Version == 6360) << c.Version;
    }
}

TEST_F(Purchase, RefusesOrMendsWhatNoWriterMakes)
{
    TPurchase* purchase = MakePurchase(Events());
    const QByteArray good = Written(*purchase).Data();
    // Offsets from the end: the source, the adult user field, the number.
    const qsizetype source = good.size() - 2 * 18 - 1;
    // A part takes 18 bytes: price flag 1, price 4, user field 1 and three singles of 4. The adult
    // part starts 36 bytes from the end, and its user field lies 1 + 4 = 5 bytes into it.
    const qsizetype userField = good.size() - 2 * 18 + 5;
    // Pregnancy and lactation take 2 * (1 + 4) = 10 bytes before the source, and the 4 bytes of
    // the number come before them.
    const qsizetype number = source - 10 - 4;

    // An enum byte out of range stops the read with an error, unlike an impossible number, which
    // is mended below.
    for (const auto& [at, value] : {std::pair{source, 4}, std::pair{userField, 3}}) {
        QByteArray bytes = good;
        bytes[at] = static_cast<char>(value);
        TStream image(bytes);
        TPurchase* read = Events().AddEvent<TPurchase>();
        EXPECT_THROW(ReadAs(*read, image, CurrentFileVersion), EFileFormatError) << at;
    }
    // A number that is too large or negative does not stop the read but comes back as 0.
    for (std::int32_t impossible : {1000001, -5}) {
        QByteArray bytes = good;
        bytes.replace(number, 4, QByteArray(reinterpret_cast<const char*>(&impossible), 4));
        TStream image(bytes);
        TPurchase* read = Events().AddEvent<TPurchase>();
        ReadAs(*read, image, CurrentFileVersion);
        EXPECT_EQ(read->BaseNumber(), 0) << impossible;
    }

    TStream withMatings = Written(*purchase, sm6371);
    QByteArray bytes = withMatings.Data();
    // The flag and two integers after the count take 1 + 4 + 4 = 9 bytes, so the 4 bytes of the
    // count start 13 from the end. Raising its first byte from 0 to 1 announces a mating that the
    // 9 bytes left cannot hold, and the reader must refuse the count itself.
    bytes[bytes.size() - 13] = 1; // the history's count, and no mating after it
    TStream image(bytes);
    try {
        ReadAs(*Events().AddEvent<TPurchase>(), image, 6371);
        ADD_FAILURE() << "a dairy mating was read";
    } catch (const EFileFormatError& e) {
        EXPECT_EQ(e.Message(), "The file is damaged: a count is larger than the data left can hold.");
    }
}

TEST_F(Purchase, AHistoryKeepsItsPurchasesNumber)
{
    TPurchase* purchase = MakePurchase(Events());
    TMatingHistory& history = purchase->Matings();
    // A history inside a purchase reports the purchase's base number, so the 7 has no effect. One
    // that stands alone keeps its own number until Clear, which resets the once-a-day flag too.
    history.SetNumber(7);
    EXPECT_EQ(history.Number(), 20);
    TMatingHistory loose;
    loose.SetNumber(7);
    loose.SetOnceADay(true);
    EXPECT_EQ(loose.Number(), 7);
    loose.Clear();
    EXPECT_EQ(loose.Number(), 0);
    EXPECT_FALSE(loose.OnceADay());
}

} // namespace
