#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TXmlProperties;

// An object that the object XML writer can write: its class name and its
// published properties. Each class lists them itself, in declaration order,
// the base class's first.
class IXmlPublished
{
public:
    virtual ~IXmlPublished() = default;

    virtual QString XmlClassName() const = 0;
    virtual void PublishProperties(TXmlProperties& Properties) const = 0;
};

// The published properties of one object, each turned into what the writer
// writes: a simple value into its text (or none, when that kind leaves an
// empty value out), an object or collection kept for the writer to descend
// into. No property declares a default value, so every integer and Boolean
// is written.
class TXmlProperties
{
public:
    struct TProperty
    {
        QString Name;
        // A simple value: its text; nothing when it is not written.
        std::optional<QString> Text;
        bool IsObject = false;
        bool IsCollection = false;
        const IXmlPublished* Object = nullptr;
        std::vector<const IXmlPublished*> Items;
    };

    // Decimal.
    void Integer(const QString& Name, std::int32_t Value);
    // "1" or "0".
    void Boolean(const QString& Name, bool Value);
    // The name of the value: "etTM1Sales".
    void Enumeration(const QString& Name, const QString& ValueName);
    // At most 15 significant digits of the exact stored value, "." as the
    // decimal separator: a single 0.45 is 0.449999988079071.
    void Single(const QString& Name, float Value);
    void Double(const QString& Name, double Value);
    // Only when not 0: "2013-03-01" without a time of day,
    // "2013-03-01T06:30:00.000" with one, "06:30:00.000" for a time alone.
    void DateTime(const QString& Name, TDateTime Value);
    // Only when not empty.
    void String(const QString& Name, const QString& Value);
    // An element named by the property, holding the object's properties;
    // left out when it would hold no attribute.
    void Object(const QString& Name, const IXmlPublished* Value);
    // An element named by the property with one element per item, named by
    // the item's class; left out for no items.
    void Collection(const QString& Name, std::vector<const IXmlPublished*> Items);

    const std::vector<TProperty>& Items() const { return FItems; }

private:
    void Simple(const QString& Name, std::optional<QString> Text);

    std::vector<TProperty> FItems;
};

// How simple values are written: as attributes ("attr") or as child
// elements ("node"); auto takes the writer's default, nodes.
enum TPropsFormat
{
    pfAuto,
    pfAttributes,
    pfNodes
};

// The layout of the text: none (one line), flat (one element a line) or
// indented.
enum TOutputFormat
{
    ofNone,
    ofFlat,
    ofIndent
};

// Writes an object, and the objects its published properties reach, as an
// XML document: a "data" document element with the attribute "PropFormat"
// ("auto", "attr" or "node") holding the object's element, named by its
// class. The object's element is added only when it holds an attribute (in
// node format: a child element).
class TObjectXmlWriter
{
public:
    TObjectXmlWriter() = delete;

    // The document's text, without an XML declaration.
    static QString SaveXML(const IXmlPublished& Instance, TOutputFormat OutputFormat,
                           TPropsFormat PropFormat);
    // The document, with an XML declaration, in UTF-8, replacing the file
    // only once it is written whole; EInOutError when it cannot be.
    static void SaveToFile(const IXmlPublished& Instance, const QString& FileName, TOutputFormat OutputFormat,
                           TPropsFormat PropFormat);
};
