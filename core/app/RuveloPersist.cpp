/*
 * Reads and writes the program's settings, window and panel layouts and recent files, held in INI
 * files. A typed read lower-cases its key, finds a built-in default, lets Fresh pick up changes on
 * disk, and then reads the value. A change goes through Write, which tries for a lock, refreshes
 * the file, applies the change and commits it. TPersistList works on its parent's settings file by
 * the same two paths and keeps a parsed copy. Fresh, Commit and the installing of a store all
 * raise one shared generation number, which tells holders of copied settings to read them again.
 */
#include "core/app/RuveloPersist.h"

#include "core/app/IniFile.h"
#include "core/app/UserInterface.h"

#include <QDir>
#include <QLockFile>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const QString GeneralSection = QStringLiteral("GENERAL");
// Another copy of the program writes its settings in a moment; past this
// wait the write goes on without the lock.
constexpr int LockWaitMs = 2000;
const QString RecentSection = QStringLiteral("RECENT");

struct TBoolDefault
{
    QLatin1String Key;
    bool Value;
};

// Keys here and in the tables below must be in lower case, because FindDefault minds case and is
// handed lower-cased keys. A key may stand in more than one table: showcanonical is true when read
// as a bool and "Server" when read as a string.
constexpr TBoolDefault BoolDefaults[] = {
    {QLatin1String("autocalc"), true},         {QLatin1String("autobackup"), true},
    {QLatin1String("offfarmtransfers"), true}, {QLatin1String("showcanonical"), true},
    {QLatin1String("showmatingmodes"), false}, {QLatin1String("bovrelcache"), true},
    {QLatin1String("shortcircuit"), true},
};

struct TFloatDefault
{
    QLatin1String Key;
    float Value;
};

constexpr TFloatDefault FloatDefaults[] = {
    {QLatin1String("kg"), 0.49f}, {QLatin1String("kglact"), 0.6f}, {QLatin1String("kgmilk"), 0.7f},
    {QLatin1String("kl"), 0.63f}, {QLatin1String("km"), 0.73f},    {QLatin1String("matwt"), 70.0f},
};

// Sizes outside their range would draw text, rows or buttons of no size or
// absurd size; a stored value there gives the default.
struct TIntDefault
{
    QLatin1String Key;
    std::int32_t Value;
    // An entry that gives no limits takes the whole 32-bit range, as cdaxport does.
    std::int32_t Min = INT32_MIN;
    std::int32_t Max = INT32_MAX;
};

constexpr TIntDefault IntDefaults[] = {
    {QLatin1String("screentext"), 8, 1, 100},        {QLatin1String("printtext"), 6, 1, 100},
    {QLatin1String("screenrowheight"), 14, 1, 1000}, {QLatin1String("printrowheight"), 10, 1, 1000},
    {QLatin1String("printgraphrows"), 15, 1, 1000},  {QLatin1String("cdaxport"), 4},
};

// Refers to the store's own strings, so it must not outlive the store; StringDefault builds one
// for a single call.
struct TStringContext
{
    TRvxProduct Product;
    const QString& ExeDir;
    const QString& FixedDataDir;
};

struct TStringDefault
{
    // A plain function pointer, so an entry's lambda can capture nothing. What depends on the
    // edition or its folders comes in through the context when the default is asked for.
    QLatin1String Key;
    QString (*Value)(const TStringContext&);
};

const TStringDefault StringDefaults[] = {
    {QLatin1String("bureauemail"),
     [](const TStringContext&) { return QStringLiteral("support@ruvelo.example"); }},
    {QLatin1String("webserviceurl"),
     [](const TStringContext&) {
         return QStringLiteral("http://test.ruvelo.example/RuveloIntegrationWS/RuveloService.svc?wsdl");
     }},
    {QLatin1String("canonicalprompt"),
     [](const TStringContext&) { return QStringLiteral("This is the model used for TM1 forecasting"); }},
    {QLatin1String("showcanonical"), [](const TStringContext&) { return QStringLiteral("Server"); }},
    {QLatin1String("helpdir"), [](const TStringContext& c) { return c.ExeDir + QStringLiteral("/Help"); }},
    {QLatin1String("datadir"), [](const TStringContext& c) { return c.FixedDataDir; }},
    {QLatin1String("filedir"), [](const TStringContext& c) { return c.FixedDataDir; }},
    {QLatin1String("displaycurrency"),
     [](const TStringContext& c) {
         return c.Product == rvxBrazil ? QStringLiteral("BRL") : QStringLiteral("NZD");
     }},
};

// Gives nullptr for a key without an entry, which the callers turn into false, 0 or an empty
// string.
template<typename TEntry, std::size_t N>
const TEntry* FindDefault(const TEntry (&Table)[N], const QString& Key)
{
    const auto found =
        std::find_if(std::begin(Table), std::end(Table), [&](const TEntry& e) { return Key == e.Key; });
    return found == std::end(Table) ? nullptr : found;
}

// Nearest whole number, halves to the even one, within 32 bits.
std::int32_t RoundToInt(double Value)
{
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    // In the default rounding mode 8.5 gives 8 and 25.5 gives 26.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(Value), double(INT32_MIN), double(INT32_MAX)));
}

// The double with the fewest decimal digits that is Value as a float, so
// that 0.73f is stored as 0.73.
double ShortestDouble(float Value)
{
    if (!std::isfinite(Value))
        return Value;
    // Tries longer and longer texts until one reads back as the same float: 0.73f fails as 0.7 and
    // passes as 0.73. If eight digits are not enough, the float's exact value is used, which needs
    // more digits but loses nothing.
    for (int digits = 1; digits < 9; ++digits) {
        const double candidate = QString::number(Value, 'g', digits).toDouble();
        if (static_cast<float>(candidate) == Value)
            return candidate;
    }
    return Value;
}

// Takes 64 bits so that Inc and Dec can step past the 32-bit limits without overflow; the result
// then stays at the limit.
std::int32_t Saturated(std::int64_t Value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}

// The static is made at the first call, so the store can be asked for at any point of start-up. It
// holds nullptr until RuveloPersist or SetRuveloPersist fills it.
std::unique_ptr<TRuveloPersist>& InstalledPersist()
{
    static std::unique_ptr<TRuveloPersist> persist;
    return persist;
}

// Shared by all stores, so the number keeps rising when one store replaces another.
std::uint64_t& Generation()
{
    static std::uint64_t generation = 0;
    return generation;
}

} // namespace

// ---------------------------------------------------------------------------

void TPersistList::Load() const
{
    // Reads what the INI object holds now, without a refresh: Sync and UpdateWith see to that
    // first, and the constructor calls this once the object exists.
    const TIniFile& settings = *FParent->FSettings;
    // Kept so that Sync and UpdateWith can tell whether the file was read again since, and parse
    // the list only then.
    FLoadedFrom = settings.Loads();
    // A count that is not a number or negative gives none; one beyond what
    // the section can hold is cut to that, so a damaged count never drives
    // the loop.
    const std::int32_t stored = settings.ReadInteger(RecentSection, QStringLiteral("count"), 0);
    const int count = std::clamp<std::int32_t>(
        stored, 0, static_cast<std::int32_t>(settings.ReadSection(RecentSection).size()));
    FList.clear();
    for (int i = 0; i < count; ++i) {
        const QString name = settings.ReadString(RecentSection, QStringLiteral("file%1").arg(i), QString());
        if (name.isEmpty())
            continue;
        // A name stored twice keeps its later place: A, B, A becomes B, A.
        FList.removeAll(name);
        FList.append(name);
    }
    // The oldest names stand first and go first: ten different names leave the last eight.
    while (FList.size() > MaxCount)
        FList.removeFirst();
}

void TPersistList::Sync() const
{
    FParent->Fresh(*FParent->FSettings);
    // Another read may have read the file again before this one.
    if (FLoadedFrom != FParent->FSettings->Loads())
        Load();
}

int TPersistList::Count() const
{
    Sync();
    return static_cast<int>(FList.size());
}

QString TPersistList::Items(int Index) const
{
    Sync();
    // Index 0 is the oldest file. QList::at needs an Index within the list as it stands after the
    // sync.
    return FList.at(Index);
}

void TPersistList::UpdateWith(const QString& FileName)
{
    if (FileName.isEmpty())
        return;
    FParent->Write(*FParent->FSettings, [this, &FileName](TIniFile& Settings) {
        // The files another copy of the program opened since stay in the
        // list.
        if (FLoadedFrom != Settings.Loads())
            Load();
        // Removing before appending moves a known file to the newest place: A, B, C updated with B
        // becomes A, C, B. The comparison minds case, so two spellings of a path are two entries.
        FList.removeAll(FileName);
        FList.append(FileName);
        while (FList.size() > MaxCount)
            FList.removeFirst();
        // The section is emptied first, so that no numbered entry beyond the new count stays
        // behind.
        Settings.EraseSection(RecentSection);
        Settings.WriteInteger(RecentSection, QStringLiteral("count"), static_cast<int>(FList.size()));
        for (int i = 0; i < FList.size(); ++i)
            Settings.WriteString(RecentSection, QStringLiteral("file%1").arg(i), FList.at(i));
    });
}

// ---------------------------------------------------------------------------

TRuveloPersist::TRuveloPersist(const TProductInfo& Info)
    : FForms(std::make_unique<TIniFile>(Info.AppDir() + QStringLiteral("/forms.ini"))),
      FSettings(std::make_unique<TIniFile>(Info.AppDir() + QStringLiteral("/settings.ini"))),
      FCommon(std::make_unique<TIniFile>(Info.ExeDir() + QStringLiteral("/settings.ini"))), FRecent(this),
      FProduct(Info.Product()), FExeDir(Info.ExeDir()), FFixedDataDir(Info.FixedDataDir())
{
    // The list reads through FSettings, so it is loaded here, after the members are made; its own
    // constructor only keeps the pointer.
    FRecent.Load();
}

// Defined here because the header only declares TIniFile, and unique_ptr needs the whole type to
// delete it.
TRuveloPersist::~TRuveloPersist() = default;

bool TRuveloPersist::Fresh(TIniFile& File) const
{
    if (!File.Refresh())
        return false;
    // Raised even though nothing was written here: copies of settings taken before this read may
    // now be out of date.
    ++Generation();
    return true;
}

void TRuveloPersist::Write(TIniFile& File, const std::function<void(TIniFile&)>& Change)
{
    // Held only while the file is read, changed and written: another copy
    // of the program saving at the same moment waits its turn rather than
    // writing over this change. A lock that cannot be had (a folder that
    // cannot be written) leaves the write to go on alone.
    QLockFile lock(File.FileName() + QStringLiteral(".lock"));
    // Waits at most LockWaitMs. The lock's destructor releases it when Write returns, after the
    // file is saved. The lock's name comes from the file's, so the forms and the settings do not
    // wait for each other.
    lock.tryLock(LockWaitMs);
    // Must come after the lock and before the change: refreshed earlier, the file could miss what
    // another copy saved during the wait, and the save would then undo it.
    Fresh(File);
    Change(File);
    Commit(File);
}

void TRuveloPersist::Commit(TIniFile& File)
{
    // Raised whether or not the save succeeds, since the value in memory has changed either way.
    ++Generation();
    // The save is tried at every commit; the flag silences only the message. One flag serves the
    // whole store, so after a first failure later ones are silent, whichever file they concern.
    if (File.Save() || FWriteFailureReported)
        return;
    // Set before the message is shown, so that a write made while it is open brings up no second
    // one.
    FWriteFailureReported = true;
    UserInterface().ShowMessageBox(
        QStringLiteral("Your settings could not be saved in %1 (%2). Changes to them "
                       "last until the program closes.")
            .arg(QDir::toNativeSeparators(File.FileName()), File.ErrorString()),
        mkWarning);
}

bool TRuveloPersist::AsBool(const QString& Key) const
{
    // Callers may write a key in any case: "ScreenText" and "screentext" are one setting.
    const QString key = Key.toLower();
    const TBoolDefault* entry = FindDefault(BoolDefaults, key);
    Fresh(*FSettings);
    return FSettings->ReadBool(GeneralSection, key, entry && entry->Value);
}

void TRuveloPersist::SetAsBool(const QString& Key, bool Value)
{
    Write(*FSettings, [&](TIniFile& File) { File.WriteBool(GeneralSection, Key.toLower(), Value); });
}

float TRuveloPersist::AsFloat(const QString& Key) const
{
    const QString key = Key.toLower();
    const TFloatDefault* entry = FindDefault(FloatDefaults, key);
    const float fallback = entry ? entry->Value : 0.0f;
    Fresh(*FSettings);
    const double value = FSettings->ReadFloat(GeneralSection, key, fallback);
    // The test is false for NaN as well as for infinities and numbers too large for a float, such
    // as 1e39, so all of these give the default.
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : fallback;
}

void TRuveloPersist::SetAsFloat(const QString& Key, float Value)
{
    // Widened as it is, 0.49f would be stored with a tail of stray digits; ShortestDouble keeps
    // the file readable and still gives back the same float.
    Write(*FSettings,
          [&](TIniFile& File) { File.WriteFloat(GeneralSection, Key.toLower(), ShortestDouble(Value)); });
}

std::int32_t TRuveloPersist::AsInt(const QString& Key) const
{
    const QString key = Key.toLower();
    const TIntDefault* entry = FindDefault(IntDefaults, key);
    Fresh(*FSettings);
    if (!entry)
        return FSettings->ReadInteger(GeneralSection, key, 0);
    const std::int32_t value = FSettings->ReadInteger(GeneralSection, key, entry->Value);
    // A value outside the range gives the default, not the nearest limit: a screentext of 500
    // reads as 8. SetAsInt stores what it is given, so the range is kept here, on reading.
    return (value < entry->Min || value > entry->Max) ? entry->Value : value;
}

void TRuveloPersist::SetAsInt(const QString& Key, std::int32_t Value)
{
    Write(*FSettings, [&](TIniFile& File) { File.WriteInteger(GeneralSection, Key.toLower(), Value); });
}

QString TRuveloPersist::StringDefault(const QString& Key) const
{
    // Key must already be in lower case, as AsString and AsCommonString pass it.
    const TStringDefault* entry = FindDefault(StringDefaults, Key);
    return entry ? entry->Value({FProduct, FExeDir, FFixedDataDir}) : QString();
}

QString TRuveloPersist::AsString(const QString& Key) const
{
    const QString key = Key.toLower();
    Fresh(*FSettings);
    return FSettings->ReadString(GeneralSection, key, StringDefault(key));
}

void TRuveloPersist::SetAsString(const QString& Key, const QString& Value)
{
    Write(*FSettings, [&](TIniFile& File) { File.WriteString(GeneralSection, Key.toLower(), Value); });
}

QString TRuveloPersist::AsCommonString(const QString& Key) const
{
    const QString key = Key.toLower();
    Fresh(*FCommon);
    // A key missing from the common file gives the built-in text, not the user's own setting from
    // FSettings.
    return FCommon->ReadString(GeneralSection, key, StringDefault(key));
}

void TRuveloPersist::Toggle(const QString& Key)
{
    // Starts from the default when nothing is stored: the first toggle of autocalc, which defaults
    // to true, stores false.
    SetAsBool(Key, !AsBool(Key));
}

void TRuveloPersist::Inc(const QString& Key)
{
    SetAsInt(Key, Saturated(std::int64_t{AsInt(Key)} + 1));
}

void TRuveloPersist::Dec(const QString& Key)
{
    SetAsInt(Key, Saturated(std::int64_t{AsInt(Key)} - 1));
}

int TRuveloPersist::ScreenText() const
{
    return AsInt(QStringLiteral("ScreenText"));
}

void TRuveloPersist::SetScreenText(int Value)
{
    SetAsInt(QStringLiteral("ScreenText"), Value);
    // Replaces whatever row height was stored. The two settings are two writes, each with its own
    // lock and save.
    SetAsInt(QStringLiteral("ScreenRowHeight"), RowHeightOf(Value));
}

int TRuveloPersist::RowHeightOf(int TextSize)
{
    // The built-in row heights follow the same rule: text size 8 gives 13.6, so 14, and 6 gives
    // 10.2, so 10.
    return RoundToInt(TextSize * 1.7);
}

int TRuveloPersist::PrintText() const
{
    return AsInt(QStringLiteral("PrintText"));
}

void TRuveloPersist::SetPrintText(int Value)
{
    SetAsInt(QStringLiteral("PrintText"), Value);
    SetAsInt(QStringLiteral("PrintRowHeight"), RowHeightOf(Value));
}

int TRuveloPersist::ScreenRowHeight() const
{
    return AsInt(QStringLiteral("ScreenRowHeight"));
}

int TRuveloPersist::PrintRowHeight() const
{
    return AsInt(QStringLiteral("PrintRowHeight"));
}

int TRuveloPersist::PrintGraphRows() const
{
    return AsInt(QStringLiteral("PrintGraphRows"));
}

int TRuveloPersist::ButtonWidth(int Base) const
{
    // Worked in double so that the product cannot overflow and the division keeps its fraction:
    // Base 75 at text size 10 gives 93.75, so 94.
    return RoundToInt(double(Base) * ScreenText() / 8.0);
}

TFormPlacement TRuveloPersist::LoadForm(const QString& Name, const QSize& Screen,
                                        const QRect& VirtualScreen) const
{
    const QString section = Name.toUpper();
    TFormPlacement placement;
    Fresh(*FForms);
    // The built-in placement serves only a window with no section at all. In a section that lacks
    // some keys, each missing one takes the fixed number beside it.
    if (FForms->SectionExists(section)) {
        placement.Maximised = FForms->ReadBool(section, QStringLiteral("maximised"), false);
        // Left and top are taken as stored, negative ones too, since a screen left of or above the
        // main one has such positions.
        placement.Left = FForms->ReadInteger(section, QStringLiteral("left"), 100);
        placement.Top = FForms->ReadInteger(section, QStringLiteral("top"), 100);
        placement.Width = FForms->ReadInteger(section, QStringLiteral("width"), 750);
        placement.Height = FForms->ReadInteger(section, QStringLiteral("height"), 550);
        // A window of no size could not be seen, let alone resized.
        if (placement.Width <= 0)
            placement.Width = 750;
        if (placement.Height <= 0)
            placement.Height = 550;
    } else {
        placement = DefaultFormPlacement(section, Screen);
    }
    // Stored placements are fitted as well, because the screens may have changed since the window
    // was saved.
    return FitFormToScreen(placement, VirtualScreen);
}

void TRuveloPersist::SaveForm(const QString& Name, const TFormPlacement& Placement)
{
    const QString section = Name.toUpper();
    Write(*FForms, [&](TIniFile& File) {
        File.WriteBool(section, QStringLiteral("maximised"), Placement.Maximised);
        // Write leaves other keys alone, so an earlier normal placement survives. A window first
        // saved while maximised has no placement stored, and LoadForm then gives 100, 100, 750 and
        // 550.
        if (!Placement.Maximised) {
            File.WriteInteger(section, QStringLiteral("left"), Placement.Left);
            File.WriteInteger(section, QStringLiteral("top"), Placement.Top);
            File.WriteInteger(section, QStringLiteral("width"), Placement.Width);
            File.WriteInteger(section, QStringLiteral("height"), Placement.Height);
        }
    });
}

std::optional<int> TRuveloPersist::LoadPanel(const QString& Name, TPanelAlign Align) const
{
    if (Align != alTop && Align != alBottom && Align != alLeft && Align != alRight)
        return std::nullopt;
    // Panels and windows share the sections of the forms file, so a panel needs a name no window
    // has; otherwise LoadForm would take the panel's section for a stored window.
    const QString section = Name.toUpper();
    Fresh(*FForms);
    // The floor of 20 holds for the built-in margin as well as the stored one: a stored 5 comes
    // back as 20, so the panel can still be seen and dragged.
    return std::max(
        20, FForms->ReadInteger(section, QStringLiteral("margin"), BuiltInPanelMargin(section, Align)));
}

void TRuveloPersist::SavePanel(const QString& Name, TPanelAlign Align, const QSize& Size)
{
    int margin = 0;
    if (Align == alTop || Align == alBottom)
        margin = Size.height();
    else if (Align == alLeft || Align == alRight)
        margin = Size.width();
    else
        return;
    // Stored under one key whichever edge the panel is docked to, and without the floor of 20,
    // which LoadPanel applies.
    Write(*FForms,
          [&](TIniFile& File) { File.WriteInteger(Name.toUpper(), QStringLiteral("margin"), margin); });
}

// ---------------------------------------------------------------------------

TRuveloPersist& RuveloPersist()
{
    // A reference to the slot itself, so the assignment below installs the new store for later
    // calls.
    std::unique_ptr<TRuveloPersist>& persist = InstalledPersist();
    if (!persist) {
        persist = std::make_unique<TRuveloPersist>(ProductInfo());
        ++Generation();
    }
    return *persist;
}

std::unique_ptr<TRuveloPersist> SetRuveloPersist(std::unique_ptr<TRuveloPersist> Persist)
{
    // Moving out empties the slot and hands the old store to the caller. References got earlier
    // from RuveloPersist() stay valid only while the caller keeps it alive.
    std::unique_ptr<TRuveloPersist> previous = std::move(InstalledPersist());
    InstalledPersist() = std::move(Persist);
    ++Generation();
    return previous;
}

// Does not look at the disk itself: a change made by another copy of the program shows here only
// after some read or write has refreshed the file.
std::uint64_t RuveloPersistGeneration()
{
    return Generation();
}
