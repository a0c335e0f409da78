/*
 * Checks the XML text that TObjectXmlWriter and FarmModelXML produce, mostly by comparing exact
 * strings. Two small published classes supply the input: a sample with simple values, and a holder
 * that publishes samples as a collection and as an object. Attributes() sends a sample through the
 * holder and the writer and returns just the sample's attributes, which the value tests compare.
 * The remaining tests look at whole documents, at elements left out, and at a file saved to disk.
 */
#include "integration/ObjectXmlWriter.h"

#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "core/tests/PrintTo.h"
#include "core/tests/TempSettings.h"
#include "integration/FarmModelXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An item with one value of each kind the writer knows.
class TSample : public IXmlPublished
{
public:
    QString XmlClassName() const override { return QStringLiteral("TSample"); }
    // The order of these calls is the order of the attributes in the text, so moving one breaks
    // the exact comparisons below.
    void PublishProperties(TXmlProperties& Properties) const override
    {
        Properties.Integer(QStringLiteral("Count"), Count);
        Properties.Boolean(QStringLiteral("Flag"), Flag);
        Properties.Single(QStringLiteral("Weight"), Weight);
        Properties.DateTime(QStringLiteral("When"), When);
        Properties.String(QStringLiteral("Text"), Text);
        Properties.Enumeration(QStringLiteral("Kind"), QStringLiteral("etTM1Sales"));
    }

    int Count = 0;
    bool Flag = false;
    float Weight = 0;
    TDateTime When = 0;
    QString Text;
};

class THolder : public IXmlPublished
{
public:
    QString XmlClassName() const override { return QStringLiteral("THolder"); }
    // The collection is handed over as pointers into Items, so Items must not change while the
    // writer still uses them.
    void PublishProperties(TXmlProperties& Properties) const override
    {
        Properties.String(QStringLiteral("Name"), Name);
        std::vector<const IXmlPublished*> items;
        for (const TSample& item : Items)
            items.push_back(&item);
        Properties.Collection(QStringLiteral("Items"), items);
        // Stays empty in each test, to show that an empty collection leaves no element behind.
        Properties.Collection(QStringLiteral("None"), {});
        Properties.Object(QStringLiteral("Inner"), &Inner);
    }

    QString Name;
    std::vector<TSample> Items;
    TSample Inner;
};

// The name is needed: a holder without an attribute of its own is left out together with its
// items. The item comes before Inner and is the first element called TSample, so the first match
// is the right one.
QString Attributes(const TSample& Sample)
{
    THolder holder;
    holder.Name = QStringLiteral("H");
    holder.Items = {Sample};
    const QString xml = TObjectXmlWriter::SaveXML(holder, ofNone, pfAttributes);
    // "<TSample" has 8 characters and the ninth is the blank after it, so the cut starts at the
    // first attribute's name.
    const qsizetype from = xml.indexOf(QStringLiteral("<TSample")) + 9;
    return xml.mid(from, xml.indexOf(QStringLiteral("/>"), from) - from);
}

TEST(ObjectXmlWriter, AFarmIsItsNameUnderData)
{
    TTempSettings settings;
    TFarm farm;
    farm.SetName(QStringLiteral("Hill Station"));
    EXPECT_EQ(FarmModelXML(farm), "<data PropFormat=\"attr\"><TFarm Name=\"Hill Station\"/></data>");
    farm.SetName(QString());
    EXPECT_EQ(FarmModelXML(farm), "<data PropFormat=\"attr\"/>");
}

TEST(ObjectXmlWriter, SimpleValuesAreWrittenAsTheirKindRequires)
{
    // Starts each case from a fresh sample, so only the values changed in that case differ from
    // the defaults.
    const auto sample = [](auto Change) {
        TSample s;
        Change(s);
        return Attributes(s);
    };
    EXPECT_EQ(sample([](TSample&) {}), "Count=\"0\" Flag=\"0\" Weight=\"0\" Kind=\"etTM1Sales\"")
        << "0 and false written, date 0 and empty text not";
    // The float nearest to 0.45 is 0.44999998807907104..., and the text shows that value to 15
    // significant digits, not the shorter 0.45.
    EXPECT_EQ(sample([](TSample& s) { s.Weight = 0.45f; }),
              "Count=\"0\" Flag=\"0\" Weight=\"0.449999988079071\" Kind=\"etTM1Sales\"");
    EXPECT_TRUE(sample([](TSample& s) { s.Weight = 35.5f; }).contains("Weight=\"35.5\""));
    // Seven digits still fit a float exactly, and they must appear without an exponent.
    EXPECT_TRUE(sample([](TSample& s) { s.Weight = -1234567.0f; }).contains("Weight=\"-1234567\""));
    EXPECT_TRUE(sample([](TSample& s) {
                    s.Flag = true;
                    s.Count = -7;
                }).contains("Count=\"-7\" Flag=\"1\""));
    EXPECT_TRUE(sample([](TSample& s) { s.When = EncodeDate(2013, 3, 1); }).contains("When=\"2013-03-01\""));
    // The fraction of a TDateTime is the part of the day: 6.5 / 24 is half past six. A whole
    // number gives the date alone, a fraction below 1 the time alone.
    EXPECT_TRUE(sample([](TSample& s) {
                    s.When = EncodeDate(2013, 3, 1) + 6.5 / 24;
                }).contains("When=\"2013-03-01T06:30:00.000\""));
    EXPECT_TRUE(sample([](TSample& s) { s.When = 6.5 / 24; }).contains("When=\"06:30:00.000\""));
    // XML allows a bare > inside an attribute value, so both spellings pass.
    EXPECT_TRUE(sample([](TSample& s) {
                    s.Text = QStringLiteral("a \"b\" & <c>");
                }).contains("Text=\"a &quot;b&quot; &amp; &lt;c>\"") ||
                sample([](TSample& s) {
                    s.Text = QStringLiteral("a \"b\" & <c>");
                }).contains("Text=\"a &quot;b&quot; &amp; &lt;c&gt;\""));
}

TEST(ObjectXmlWriter, ADecimalCommaNeverReachesTheDocument)
{
    // Holds the default locale of the moment, put back at the end so that later tests don't run
    // with German number formats.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSample s;
    s.Weight = 35.5f;
    EXPECT_TRUE(Attributes(s).contains("Weight=\"35.5\""));
    QLocale::setDefault(previous);
}

TEST(ObjectXmlWriter, CollectionsAndObjectsAppearOnlyWithContent)
{
    THolder holder;
    // One item is present, but the holder's name is still empty, and that alone keeps the whole
    // holder out.
    holder.Items.resize(1);
    EXPECT_EQ(TObjectXmlWriter::SaveXML(holder, ofNone, pfAttributes), "<data PropFormat=\"attr\"/>")
        << "the written object's element needs an attribute of its own";
    holder.Items.clear();
    holder.Name = QStringLiteral("H");
    EXPECT_EQ(TObjectXmlWriter::SaveXML(holder, ofNone, pfAttributes),
              "<data PropFormat=\"attr\"><THolder Name=\"H\"><Inner Count=\"0\" Flag=\"0\" Weight=\"0\" "
              "Kind=\"etTM1Sales\"/></THolder></data>")
        << "an empty collection leaves nothing";
    holder.Items.resize(2);
    holder.Items[1].Count = 3;
    const QString xml = TObjectXmlWriter::SaveXML(holder, ofNone, pfAttributes);
    EXPECT_TRUE(xml.startsWith("<data PropFormat=\"attr\"><THolder Name=\"H\"><Items><TSample Count=\"0\""));
    EXPECT_TRUE(xml.contains("<TSample Count=\"3\""));
    EXPECT_FALSE(xml.contains("<None"));
}

TEST(ObjectXmlWriter, AFileIsWrittenIndentedAndReplacedOnlyWhenWrittenWhole)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("out.xml"));
    THolder holder;
    holder.Name = QStringLiteral("H");
    TObjectXmlWriter::SaveToFile(holder, name, ofIndent, pfAttributes);
    // Opened without text mode, so the line ends are compared just as they stand on the disk.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(
        text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data PropFormat=\"attr\">\n  <THolder"))
        << text.toStdString();

    // A folder where the file should be: the old text stays, the error says so.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // The folder inside makes the target a folder that is not empty, which a file can neither
    // overwrite nor replace.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    EXPECT_THROW(TObjectXmlWriter::SaveToFile(holder, blocked, ofIndent, pfAttributes), EInOutError);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

} // namespace
