/*
 * Turns a published object and the objects it reaches into XML text. The object fills a
 * TXmlProperties list, in which simple values are already text; TWriter descends through that
 * list, builds a pugixml tree and drops objects and collections that came out empty. WriteNode
 * then replays the finished tree into a QXmlStreamWriter, which does the layout and escaping.
 * SaveXML and SaveToFile share this path through DocumentText.
 */
#include "integration/ObjectXmlWriter.h"

#include "core/stream/Errors.h"
#include "core/stream/FileWrite.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <pugixml.hpp>

void TXmlProperties::Simple(const QString& Name, std::optional<QString> Text)
{
    TProperty property;
    property.Name = Name;
    property.Text = std::move(Text);
    FItems.push_back(std::move(property));
}

void TXmlProperties::Integer(const QString& Name, std::int32_t Value)
{
    Simple(Name, QString::number(Value));
}

void TXmlProperties::Boolean(const QString& Name, bool Value)
{
    Simple(Name, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TXmlProperties::Enumeration(const QString& Name, const QString& ValueName)
{
    Simple(Name, ValueName);
}

void TXmlProperties::Single(const QString& Name, float Value)
{
    Double(Name, static_cast<double>(Value));
}

void TXmlProperties::Double(const QString& Name, double Value)
{
    // Format 'g' turns to an exponent below 0.0001 and from 1e15 up, so 0.00001 is written as
    // 1e-05; trailing zeros are dropped, so 2.50 gives 2.5.
    Simple(Name, QString::number(Value, 'g', 15));
}

void TXmlProperties::DateTime(const QString& Name, TDateTime Value)
{
    // An item without text still goes into the list, but WriteProperties passes over it, so
    // nothing is written for it.
    if (Value == 0) {
        Simple(Name, std::nullopt);
        return;
    }
    const QDateTime moment = DateTimeToQt(Value);
    // The whole part of the value is the day and the fraction the time: 0.25 has no date and gives
    // 06:00:00.000 alone. The time is tested on the converted moment, in the milliseconds that the
    // text can show.
    const bool hasDate = std::trunc(Value) != 0;
    const bool hasTime = moment.time().msecsSinceStartOfDay() != 0;
    QString text;
    if (hasDate)
        text = moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (hasDate && hasTime)
        text += QLatin1Char('T');
    if (hasTime)
        text += moment.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    Simple(Name, text);
}

void TXmlProperties::String(const QString& Name, const QString& Value)
{
    Simple(Name, Value.isEmpty() ? std::nullopt : std::optional<QString>(Value));
}

void TXmlProperties::Object(const QString& Name, const IXmlPublished* Value)
{
    TProperty property;
    property.Name = Name;
    property.IsObject = true;
    // Only the pointer is kept, so the object has to live until WriteProperties has descended into
    // it. Null is allowed and writes nothing.
    property.Object = Value;
    FItems.push_back(std::move(property));
}

void TXmlProperties::Collection(const QString& Name, std::vector<const IXmlPublished*> Items)
{
    TProperty property;
    property.Name = Name;
    property.IsCollection = true;
    property.Items = std::move(Items);
    FItems.push_back(std::move(property));
}

namespace {

std::string Utf8(const QString& Text)
{
    return Text.toStdString();
}

bool HasAttribute(const pugi::xml_node& Element)
{
    return Element.first_attribute();
}

bool HasChildElement(const pugi::xml_node& Element)
{
    return Element.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
}

// The document being built and the format of its simple values.
class TWriter
{
public:
    // The requested format and the one used can differ: pfAuto writes child elements as pfNodes
    // does, yet PropFormat in the document says auto.
    explicit TWriter(TPropsFormat PropFormat) : FPropFormat(PropFormat == pfAuto ? pfNodes : PropFormat)
    {
        pugi::xml_node data = FDocument.append_child("data");
        const char* format = PropFormat == pfAttributes ? "attr" : PropFormat == pfNodes ? "node" : "auto";
        data.append_attribute("PropFormat") = format;
    }

    // The instance's element under the document element, when it holds
    // something.
    void WriteRoot(const IXmlPublished& Instance)
    {
        pugi::xml_node data = FDocument.document_element();
        pugi::xml_node element = data.append_child(Utf8(Instance.XmlClassName()).c_str());
        WriteProperties(Instance, element);
        if (!HoldsValues(element))
            data.remove_child(element);
    }

    const pugi::xml_document& Document() const { return FDocument; }

private:
    // Simple values give attributes in attribute format, child elements in
    // node format.
    bool HoldsValues(const pugi::xml_node& Element) const
    {
        // Nested elements do not count in attribute format: an object without a simple value of
        // its own is dropped there together with the objects and collections inside it. In node
        // format one surviving child keeps it.
        return FPropFormat == pfAttributes ? HasAttribute(Element) : HasChildElement(Element);
    }

    // Descends depth first, so each holder is judged after its own contents have been pruned. The
    // recursion stops only when it runs out of objects, so a class must not publish one that leads
    // back to itself.
    void WriteProperties(const IXmlPublished& Instance, pugi::xml_node& Element)
    {
        TXmlProperties properties;
        Instance.PublishProperties(properties);
        for (const TXmlProperties::TProperty& property : properties.Items()) {
            const std::string name = Utf8(property.Name);
            if (property.IsCollection) {
                pugi::xml_node holder = Element.append_child(name.c_str());
                for (const IXmlPublished* item : property.Items) {
                    pugi::xml_node itemElement = holder.append_child(Utf8(item->XmlClassName()).c_str());
                    WriteProperties(*item, itemElement);
                }
                // Items are child elements in both formats, so HasChildElement is asked whatever
                // FPropFormat says. An item's element stays even when it is empty.
                if (!HasChildElement(holder))
                    Element.remove_child(holder);
            } else if (property.IsObject) {
                if (!property.Object)
                    continue;
                pugi::xml_node holder = Element.append_child(name.c_str());
                WriteProperties(*property.Object, holder);
                if (!HoldsValues(holder))
                    Element.remove_child(holder);
            } else if (property.Text) {
                const std::string text = Utf8(*property.Text);
                if (FPropFormat == pfAttributes)
                    Element.append_attribute(name.c_str()) = text.c_str();
                else
                    Element.append_child(name.c_str()).text().set(text.c_str());
            }
        }
    }

    pugi::xml_document FDocument;
    TPropsFormat FPropFormat;
};

void WriteNode(QXmlStreamWriter& Out, const pugi::xml_node& Node)
{
    // The first call gets the document itself, whose child is the data element. Attributes have to
    // be written before any text or child, because QXmlStreamWriter closes the start tag at the
    // first content.
    for (pugi::xml_node child : Node.children()) {
        if (child.type() == pugi::node_pcdata) {
            Out.writeCharacters(QString::fromUtf8(child.value()));
        } else if (child.type() == pugi::node_element) {
            Out.writeStartElement(QString::fromUtf8(child.name()));
            for (pugi::xml_attribute attribute : child.attributes())
                Out.writeAttribute(QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value()));
            WriteNode(Out, child);
            Out.writeEndElement();
        }
    }
}

QByteArray DocumentText(const IXmlPublished& Instance, TOutputFormat OutputFormat, TPropsFormat PropFormat,
                        bool Declaration)
{
    TWriter writer(PropFormat);
    writer.WriteRoot(Instance);
    QByteArray text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(OutputFormat != ofNone);
    out.setAutoFormattingIndent(OutputFormat == ofIndent ? 2 : 0);
    if (Declaration)
        out.writeStartDocument();
    WriteNode(out, writer.Document());
    if (Declaration)
        out.writeEndDocument();
    return text;
}

} // namespace

QString TObjectXmlWriter::SaveXML(const IXmlPublished& Instance, TOutputFormat OutputFormat,
                                  TPropsFormat PropFormat)
{
    return QString::fromUtf8(DocumentText(Instance, OutputFormat, PropFormat, false));
}

void TObjectXmlWriter::SaveToFile(const IXmlPublished& Instance, const QString& FileName,
                                  TOutputFormat OutputFormat, TPropsFormat PropFormat)
{
    // The whole text is built before the file is touched, so an exception while an object
    // publishes its properties leaves an existing file unchanged.
    const QByteArray text = DocumentText(Instance, OutputFormat, PropFormat, true);
    if (const QString reason = WriteWholeFile(FileName, text); !reason.isEmpty())
        throw EInOutError(QStringLiteral("The file \"%1\" could not be written: %2").arg(FileName, reason));
}
