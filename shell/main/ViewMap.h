#pragma once

#include "shell/frames/FrameDisplay.h"

#include <QHash>
#include <QString>

#include <type_traits>

// Which view a caption of the view list opens. A fixed table maps a
// caption and the kind of the selected object (its one-character code) to
// the name of a view class; each views library registers its classes by
// those names when the program starts, and tests register small views of
// their own. A caption whose class no library has registered opens no
// view: the main area stays empty. Views that no caption opens (the Lite
// view) are made by their class name.
class TViewMap
{
public:
    // The class under a name of the table; a view of the main area is a
    // display frame.
    template<class T> void Register(const QString& ClassName)
    {
        static_assert(std::is_base_of_v<TFrameDisplay, T>, "a view of the main area is a display frame");
        FClasses.insert(ClassName, ClassOfFrame<T>());
    }
    void Unregister(const QString& ClassName) { FClasses.remove(ClassName); }
    bool IsRegistered(const QString& ClassName) const { return FClasses.contains(ClassName); }
    QStringList Names() const { return FClasses.keys(); }
    // The class registered under a name; an empty class when there is none.
    TViewFrameClass ClassOfName(const QString& ClassName) const { return FClasses.value(ClassName); }

    // The name of the class of a caption (already cut before its first
    // " (") for a kind; empty for a caption without one, and for a kind the
    // caption does not apply to. "Mating" opens the single mating view for
    // a mixed-age mob of a long-term farm (MixedAgeLongTerm).
    static QString ClassName(const QString& Caption, QChar Kind, bool MixedAgeLongTerm = false);
    // The registered class; an empty class when there is none.
    TViewFrameClass ClassOf(const QString& Caption, QChar Kind, bool MixedAgeLongTerm = false) const;

private:
    QHash<QString, TViewFrameClass> FClasses;
};

// The caption as the view map and the last-view memory take it: cut before
// its first " (", then "Gross Margin" (with one or two trailing blanks)
// read as "Financial" (with as many).
QString ViewCaptionKey(const QString& Caption);
