/*
 * Keeps an INI file as a vector of sections, each holding a vector of key and value pairs, behind
 * the IStockClassIniFile interface. The constructor parses text into FSections, reading and
 * writing search it from the front through Find, and Text turns it back into lines. Nothing is
 * sorted or indexed, so the order of the vectors is the order of the output.
 */
#pragma once

#include "livestock/StockClassScheme.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// An INI file in memory: sections and keys in the order written, names
// compared without regard to case, as the program's INI files are.
class TMemoryIniFile : public IStockClassIniFile
{
public:
    struct TSection
    {
        QString Name;
        std::vector<std::pair<QString, QString>> Keys;
    };

    // Reads "[Section]" and "Key=Value" lines.
    explicit TMemoryIniFile(const QString& Text = QString())
    {
        for (const QString& raw : Text.split(QLatin1Char('\n'))) {
            // Trimming covers the ends of the line only: "A = 1" gives the key "A " and the value
            // " 1". The first equals sign divides, so "A=b=c" has the value "b=c". A key before
            // the first section, or a line starting with "=", is dropped.
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
                FSections.push_back({line.mid(1, line.size() - 2), {}});
            else if (const auto equals = line.indexOf(QLatin1Char('=')); equals > 0 && !FSections.empty())
                FSections.back().Keys.emplace_back(line.left(equals), line.mid(equals + 1));
        }
    }

    QStringList ReadSections() const override
    {
        QStringList names;
        for (const TSection& section : FSections)
            names.append(section.Name);
        return names;
    }

    // A key that is present with an empty value returns that empty value; Default is only for a
    // missing section or key.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const override
    {
        if (const TSection* section = Find(Section))
            for (const auto& [key, value] : section->Keys)
                if (key.compare(Ident, Qt::CaseInsensitive) == 0)
                    return value;
        return Default;
    }

    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override
    {
        TSection* section = Find(Section);
        if (!section) {
            FSections.push_back({Section, {}});
            // Taken after push_back, which may move the vector's elements and leave older pointers
            // dangling.
            section = &FSections.back();
        }
        for (auto& [key, value] : section->Keys)
            if (key.compare(Ident, Qt::CaseInsensitive) == 0) {
                // Only the value changes: the key keeps its place and the spelling it was first
                // written with.
                value = Value;
                return;
            }
        section->Keys.emplace_back(Ident, Value);
    }

    void EraseSection(const QString& Section) override
    {
        std::erase_if(FSections,
                      [&](const TSection& s) { return s.Name.compare(Section, Qt::CaseInsensitive) == 0; });
    }

    // The file as text, one line each.
    QString Text() const
    {
        QString text;
        for (const TSection& section : FSections) {
            text += QLatin1Char('[') + section.Name + QStringLiteral("]\n");
            for (const auto& [key, value] : section.Keys)
                text += key + QLatin1Char('=') + value + QLatin1Char('\n');
        }
        return text;
    }

private:
    // Returns the first match. If the text repeats a section header, the keys under the second are
    // not reached, though EraseSection removes both.
    TSection* Find(const QString& Name)
    {
        for (TSection& section : FSections)
            if (section.Name.compare(Name, Qt::CaseInsensitive) == 0)
                return &section;
        return nullptr;
    }
    const TSection* Find(const QString& Name) const { return const_cast<TMemoryIniFile*>(this)->Find(Name); }

    std::vector<TSection> FSections;
};
