#pragma once

#include <QString>

class QByteArray;
class QFileDevice;

// The files the program writes for the user are written whole through
// QSaveFile: the old file is replaced only once every byte of the new one
// is written, and a failure says why in words the user can act on.

// Writes Bytes as the whole of FileName. Answers why it could not be
// written (WriteFailureReason), empty when it was. A name (or a link) that
// leads to a pipe, a device or a socket, or to a descriptor the program was
// started with (/dev/stdout), takes the bytes as it stands and is never
// replaced: /dev/null takes them, a pipe passes them on, and /dev/full
// says that the disk is full.
QString WriteWholeFile(const QString& FileName, const QByteArray& Bytes);
// As WriteWholeFile, raising EInOutError with SaveErrorMessage when the file
// could not be written.
void SaveWholeFile(const QString& FileName, const QByteArray& Bytes);
// "Cannot save \"<file>\": <reason>".
QString SaveErrorMessage(const QString& FileName, const QString& Reason);

// Why File, opened to write FileName, failed: "the folder \"<folder>\" does
// not exist", "the disk is full", "the folder \"<folder>\" is on a read-only
// file system: ...", "permission denied: ..." naming the file or folder that
// cannot be written, else the system's own words.
QString WriteFailureReason(const QString& FileName, const QFileDevice& File);

// For tests: while it lives, every write of a whole file named FileName
// (every file when it is empty) fails as on a full disk once the new file is
// begun, and the old file stays as it was. Scopes nest; the inner one rules.
class TWriteFaultScope
{
public:
    explicit TWriteFaultScope(const QString& FileName = QString());
    ~TWriteFaultScope();
    TWriteFaultScope(const TWriteFaultScope&) = delete;
    TWriteFaultScope& operator=(const TWriteFaultScope&) = delete;

    // Whether the write of FileName now begun is to fail; counted when so.
    bool Fail(const QString& FileName);
    // How many writes it made fail so far.
    int Failed() const { return FFailed; }

private:
    QString FFileName;
    TWriteFaultScope* FPrevious;
    int FFailed = 0;
};
