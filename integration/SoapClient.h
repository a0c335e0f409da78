#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <utility>
#include <vector>

// What a client needs to know of a SOAP service besides its address: the
// contract's namespace (an http URI ending in "/"), the interface whose name
// goes into each action, and, for reading a service description, the
// service and port whose address to take.
struct TSoapBinding
{
    QString Namespace;
    QString Interface;
    QString Service;
    QString Port;
};

// A value of a call, by its name, as the text the message carries.
using TSoapArgument = std::pair<QString, QString>;

// A client of a SOAP 1.1 service in document style: each call is a POST of
// a UTF-8 envelope whose body holds an element named by the operation, in
// the contract's namespace, with one child per argument; the action is the
// namespace + interface + "/" + operation. The answer is the operation +
// "Response" element holding the operation + "Result" element. A fault
// (HTTP 500 with a faultstring) becomes an error with the fault's text.
//
// Every failure raises ECorpServiceError naming the operation, and the
// address where the network failed.
class TSoapClient
{
public:
    // With UseDescription the address is that of the service description
    // (WSDL), read at the first call, whose port names the end point;
    // without, the address is the end point itself.
    TSoapClient(TSoapBinding Binding, const QString& Address, bool UseDescription, int TimeoutMs);

    // The text of the result element; nothing when the answer has none.
    std::optional<QString> Call(const QString& Operation, const std::vector<TSoapArgument>& Arguments);

    // The address calls go to; the service description is read first when
    // it has not been.
    QUrl EndPoint(const QString& Operation);

private:
    TSoapBinding FBinding;
    QString FAddress;
    bool FUseDescription;
    int FTimeoutMs;
    std::optional<QUrl> FEndPoint;
};

// The envelope of a call, as sent.
QByteArray SoapRequestEnvelope(const TSoapBinding& Binding, const QString& Operation,
                               const std::vector<TSoapArgument>& Arguments);
