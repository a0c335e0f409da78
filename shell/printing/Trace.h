#pragma once

#include <QString>
#include <QStringList>

// The last steps of printing, kept for the diagnostic text that the print
// preview offers when building its pages fails.
class TTrace
{
public:
    static constexpr int MaxLines = 25;

    // Appends a line, dropping the oldest when MaxLines are held.
    void Add(const QString& Line);
    int Count() const { return static_cast<int>(FList.size()); }
    QString Lines(int Index) const { return FList.at(Index); }
    // Every line after a carriage return, then the hint to copy the text.
    QString AsString() const;

private:
    QStringList FList;
};
