/*
 * Makes one SOAP call out of an operation name and a list of texts, and one result text out of the
 * answer. A call first settles its end point, which is either the given address itself or the port
 * address found in the service description, and keeps it for later calls. It then builds the
 * envelope, posts it and sorts the answer into a network failure, a fault, a bad HTTP status, an
 * unreadable answer or a result. Elements of both documents are found by local name, as each
 * service chooses its own prefixes.
 */
#include "integration/SoapClient.h"

#include "integration/HttpExchange.h"
#include "integration/IntegrationError.h"

#include <pugixml.hpp>
#include <sstream>

namespace {

const char* const EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// The name without its namespace prefix.
QString LocalName(const pugi::xml_node& Node)
{
    // pugixml leaves prefixes in the names, so "s:Body" and "soap:Body" must both come down to
    // "Body" before they are compared. The namespace behind the prefix is not looked at.
    const QString name = QString::fromUtf8(Node.name());
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Takes the first match among the direct children. Without one it gives a null node, which pugixml
// lets callers search further or read as empty, so lookups can be chained without checks.
pugi::xml_node ChildByLocalName(const pugi::xml_node& Parent, const QString& Name)
{
    for (pugi::xml_node child : Parent.children())
        if (child.type() == pugi::node_element && LocalName(child) == Name)
            return child;
    return {};
}

pugi::xml_node FirstElement(const pugi::xml_node& Parent)
{
    for (pugi::xml_node child : Parent.children())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

// The text of an element, however its parser split it.
QString ElementText(const pugi::xml_node& Element)
{
    // "a<![CDATA[b]]>c" is three child nodes and gives "abc"; reading only the first would cut the
    // text short. Text inside nested elements is left out.
    std::string text;
    for (pugi::xml_node child : Element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return QString::fromStdString(text);
}

bool Parse(pugi::xml_document& Document, const QByteArray& Bytes)
{
    return Document.load_buffer(Bytes.constData(), static_cast<size_t>(Bytes.size()), pugi::parse_default,
                                pugi::encoding_auto);
}

// The end point named by the service description's port.
std::optional<QUrl> PortAddress(const pugi::xml_document& Description, const TSoapBinding& Binding)
{
    // The services are looked for directly below the root element only.
    const pugi::xml_node root = FirstElement(Description);
    for (pugi::xml_node service : root.children()) {
        if (LocalName(service) != QLatin1String("service") ||
            QString::fromUtf8(service.attribute("name").value()) != Binding.Service)
            continue;
        for (pugi::xml_node port : service.children()) {
            if (LocalName(port) != QLatin1String("port") ||
                QString::fromUtf8(port.attribute("name").value()) != Binding.Port)
                continue;
            // A port without an address gives a null node and so an empty location, and the search
            // goes on to the next port.
            const pugi::xml_node address = ChildByLocalName(port, QStringLiteral("address"));
            const QString location = QString::fromUtf8(address.attribute("location").value());
            if (!location.isEmpty())
                return QUrl(location);
        }
    }
    return std::nullopt;
}

} // namespace

// Arguments become child elements in the order given. pugixml escapes their text, so a value
// "<data/>" travels as "&lt;data/&gt;" and stays text instead of becoming an element.
QByteArray SoapRequestEnvelope(const TSoapBinding& Binding, const QString& Operation,
                               const std::vector<TSoapArgument>& Arguments)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("s:Envelope");
    envelope.append_attribute("xmlns:s") = EnvelopeNamespace;
    pugi::xml_node call = envelope.append_child("s:Body").append_child(Operation.toStdString().c_str());
    // As the default namespace it also covers the argument elements, which carry no prefix of
    // their own.
    call.append_attribute("xmlns") = Binding.Namespace.toStdString().c_str();
    for (const auto& [name, text] : Arguments)
        call.append_child(name.toStdString().c_str()).text().set(text.toStdString().c_str());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

TSoapClient::TSoapClient(TSoapBinding Binding, const QString& Address, bool UseDescription, int TimeoutMs)
    : FBinding(std::move(Binding)), FAddress(Address), FUseDescription(UseDescription), FTimeoutMs(TimeoutMs)
{}

QUrl TSoapClient::EndPoint(const QString& Operation)
{
    // Set only once an address is known: a description that could not be read throws before that,
    // and the next call reads it again.
    if (FEndPoint)
        return *FEndPoint;
    if (!FUseDescription) {
        FEndPoint = QUrl(FAddress);
        return *FEndPoint;
    }
    THttpRequest request;
    request.Url = QUrl(FAddress);
    const THttpAnswer answer = HttpExchange(request, FTimeoutMs);
    const QString where =
        QStringLiteral("The service description of the corporate database at %1").arg(FAddress);
    if (answer.Status == 0)
        throw ECorpServiceError(
            QStringLiteral("%1 could not be read for %2: %3.").arg(where, Operation, answer.Failure));
    if (answer.Status != 200)
        throw ECorpServiceError(QStringLiteral("%1 could not be read for %2: HTTP status %3.")
                                    .arg(where, Operation)
                                    .arg(answer.Status));
    pugi::xml_document description;
    std::optional<QUrl> port;
    // A description that is not XML leaves the port empty and ends in the same error as one
    // without the wanted port.
    if (Parse(description, answer.Body))
        port = PortAddress(description, FBinding);
    if (!port)
        throw ECorpServiceError(QStringLiteral("%1 names no address of the port %2 of %3.")
                                    .arg(where, FBinding.Port, FBinding.Service));
    // A relative location is taken from the description's own address: "c" beside the path /a/b
    // becomes /a/c. An absolute one stands as it is.
    FEndPoint = QUrl(FAddress).resolved(*port);
    return *FEndPoint;
}

std::optional<QString> TSoapClient::Call(const QString& Operation,
                                         const std::vector<TSoapArgument>& Arguments)
{
    const QUrl endPoint = EndPoint(Operation);
    THttpRequest request;
    request.Url = endPoint;
    request.Post = true;
    request.Body = SoapRequestEnvelope(FBinding, Operation, Arguments);
    // SOAP 1.1 wants the action in double quotes. The namespace is joined to the interface as it
    // stands, so it must bring its own final "/".
    request.Headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction",
         '"' + (FBinding.Namespace + FBinding.Interface + QLatin1Char('/') + Operation).toUtf8() + '"'},
    };
    const THttpAnswer answer = HttpExchange(request, FTimeoutMs);
    const QString address = endPoint.toString();
    if (answer.Status == 0)
        throw ECorpServiceError(QStringLiteral("The corporate database at %1 did not answer %2: %3.")
                                    .arg(address, Operation, answer.Failure));

    // The nodes below are handles into this document, so it has to outlive them.
    pugi::xml_document document;
    const bool parsed = Parse(document, answer.Body);
    const pugi::xml_node body = ChildByLocalName(FirstElement(document), QStringLiteral("Body"));
    const pugi::xml_node content = FirstElement(body);
    // Looked for before the status, because a fault comes with HTTP 500 and its text would
    // otherwise be lost behind the number.
    if (parsed && LocalName(content) == QLatin1String("Fault")) {
        const QString fault = ElementText(ChildByLocalName(content, QStringLiteral("faultstring"))).trimmed();
        throw ECorpServiceError(
            QStringLiteral("The corporate database refused %1: %2").arg(Operation, fault));
    }
    // Checked before the XML, so that an error page in HTML is reported by its status and not as
    // an unreadable answer.
    if (answer.Status != 200)
        throw ECorpServiceError(
            QStringLiteral("The corporate database at %1 answered %2 with HTTP status %3.")
                .arg(address, Operation)
                .arg(answer.Status));
    if (!parsed)
        ThrowUnreadableAnswer(Operation, QStringLiteral("it is not XML."));
    if (LocalName(content) != Operation + QStringLiteral("Response"))
        ThrowUnreadableAnswer(Operation, QStringLiteral("it holds no %1Response.").arg(Operation));
    const pugi::xml_node result = ChildByLocalName(content, Operation + QStringLiteral("Result"));
    // A missing result element is told apart from an empty one, which gives an empty text.
    if (!result)
        return std::nullopt;
    return ElementText(result);
}
