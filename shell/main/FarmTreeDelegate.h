#pragma once

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class QTreeWidget;

// The background of the farm tree, also the main window's frame around it.
inline constexpr QRgb TreeColor = qRgb(191, 201, 215);

// What a node of the farm tree holds besides its caption and picture.
enum TFarmTreeRole
{
    // The model object shown (quintptr), not owned.
    trObject = Qt::UserRole,
    // Its one-character class code.
    trKind,
    // A note drawn after the caption: a block's area, a farm's file.
    trNote,
    // Where a block's area starts, from the left of its caption: the areas
    // of a plan's blocks line up at the right of one column.
    trNoteLeft
};

// The grey of the tree's notes.
inline constexpr QRgb TreeNoteColor = qRgb(97, 97, 97);
// The grey of a mob's arrows and of the nodes inside a locked plan.
inline constexpr QRgb TreeGreyColor = qRgb(128, 128, 128);

// Draws the farm tree's nodes: the default drawing, then a block's area in
// a column at the right of its plan's block names, a farm's file name after
// its caption, and an arrow over every "->" of a mob's names. It also lets
// the window refuse or take a rename.
class TFarmTreeDelegate : public QStyledItemDelegate
{
public:
    // Before editing starts: false refuses it.
    using TEditing = std::function<bool(const QModelIndex& Index)>;
    // The text typed, to be stored by the window.
    using TEdited = std::function<void(const QModelIndex& Index, const QString& Text)>;

    explicit TFarmTreeDelegate(QTreeWidget* Tree);

    void SetOnEditing(TEditing Handler) { FOnEditing = std::move(Handler); }
    void SetOnEdited(TEdited Handler) { FOnEdited = std::move(Handler); }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

    // The name editor open on a node and the node's index; nullptr and an
    // invalid index while none is.
    QWidget* Editor() const { return FEditor; }
    QModelIndex EditorIndex() const { return FEditor ? QModelIndex(FEditorIndex) : QModelIndex(); }
    // Closes the open editor without storing what was typed in it.
    void DiscardEditor();
    // Stores what was typed in the open editor, then closes it.
    void CommitEditor();

    // Where the caption's text starts and the rectangle it is drawn in.
    QRect TextRect(const QModelIndex& Index) const;
    int TextMargin() const;
    // The offsets from the text's start of every "->" of a caption.
    static std::vector<int> ArrowOffsets(const QString& Text, const QFontMetrics& Metrics);

private:
    void DrawArrow(QPainter& Painter, int X, int Y, const QBrush& Background) const;
    static QFont NoteFont(QChar Kind);

    QTreeWidget* FTree;
    TEditing FOnEditing;
    TEdited FOnEdited;
    // Set while the view holds the editor: the view makes and frees it
    // through the const calls above.
    mutable QPointer<QWidget> FEditor;
    mutable QPersistentModelIndex FEditorIndex;
};
