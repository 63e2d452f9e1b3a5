// The tree builder for both kinds of tree, with each kind's item types.
#include "guif/TreeBuilder.h"

#include "guif/ColorText.h"
#include "guif/Image.h"
#include "guif/LocalisedControl.h"
#include "guif/Rectangle.h"
#include "guif/Screen.h"
#include "guif/ScrollableTextLine.h"
#include "guif/SimpleText.h"
#include "guif/Sprite.h"
#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "guif/TransformedSprite.h"
#include "norv/base/core/LogLine.h"

#include <cstring>

namespace Guif {

template <class T>
Node<T>* TreeBuilder<T>::BuildNode(Norv::XmlIt const& element, Node<T>* parent)
{
    // Depth counts from the element passed in, not from the root of the tree the parent belongs
    // to.
    return BuildNode(element, parent, 0);
}

template <class T>
void TreeBuilder<T>::BuildChildNodes(Norv::XmlIt const& element, Node<T>* node)
{
    BuildChildNodes(element, node, 0);
}

template <class T>
Node<T>* TreeBuilder<T>::BuildNode(Norv::XmlIt const& element, Node<T>* parent, int depth)
{
    char const* elementName = element.GetName();
    // Elements with other names are skipped without a log line, so they may stand among the items.
    if (!elementName || std::strcmp(elementName, "item") != 0)
        return nullptr;
    char const* type = element.GetAttribute("type");
    T* item = nullptr;
    // An unknown type drops the whole subtree, because the children are visited only after the
    // item is made.
    if (!Create(type, element, &item))
        return nullptr;
    char const* name = element.GetAttribute("name");
    auto* node = new Node<T>(name ? name : "", item);
    // The test is made at compile time, so the graphic builder never compiles a call that takes a
    // Control. The screen hears of a control before its children are built, so parents are
    // reported first.
    if constexpr (std::is_same_v<T, Control>) {
        if (screen)
            screen->ControlAdded(item);
    }
    // The node joins its parent before its own children are built, and siblings keep the order of
    // the description. Without a parent, the caller receives the root through the return value.
    if (parent)
        parent->AppendChild(node);
    BuildChildNodes(element, node, depth);
    return node;
}

template <class T>
void TreeBuilder<T>::BuildChildNodes(Norv::XmlIt const& element, Node<T>* node, int depth)
{
    Norv::XmlIt const children(element, "children");
    if (!children)
        return;
    // The element's own level is depth, so its children would be at depth + 1. With the limit at
    // 64, items at depths 0 to 63 are built, and one at 63 keeps its place but loses its children.
    if (depth + 1 >= kMaxDepth) {
        Norv::LogLine("Guif", "items nested deeper than %d levels are left out", kMaxDepth);
        return;
    }
    // The null name makes the loop visit children of every name, and BuildNode picks out the
    // items. Its result can be ignored: a built child is already attached, and a refused one does
    // not stop its siblings.
    for (Norv::XmlIt child(children, nullptr); child; ++child)
        BuildNode(child, node, depth + 1);
}

// Without "type" an item is a plain control.
template <>
bool TreeBuilder<Control>::Create(char const* type, Norv::XmlIt const& element, Control** item)
{
    // The default is filled in before the comparisons, so a missing type and "Control" take the
    // same path. A new control type needs a branch here.
    std::string const name = type ? type : "Control";
    if (name == "Control")
        *item = new Control(element, cache, screen);
    else if (name == "TextLine")
        *item = new TextLine(element, cache, screen);
    else if (name == "ScrollableTextLine")
        *item = new ScrollableTextLine(element, cache, screen);
    else if (name == "TextBox")
        *item = new TextBox(element, screen);
    else if (name == "Localised")
        *item = new LocalisedControl(element, cache, screen);
    else
        *item = nullptr;
    // The null stored for an unknown type becomes false, which stops BuildNode before it makes a
    // node without an item.
    return *item != nullptr;
}

// A graphic item has no default type: one without "type" is skipped like
// an unknown one.
template <>
bool TreeBuilder<Graphic>::Create(char const* type, Norv::XmlIt const& element, Graphic** item)
{
    // The empty name matches no branch, so a missing type ends at the null item.
    std::string const name = type ? type : "";
    if (name == "Sprite")
        *item = new Sprite(element, overrides);
    else if (name == "ColorText")
        *item = new ColorText(element, overrides, screen);
    else if (name == "Rectangle")
        *item = new Rectangle(element, overrides, screen);
    else if (name == "Image")
        *item = new Image(element, overrides);
    else if (name == "SimpleText")
        *item = new SimpleText(element, overrides);
    else if (name == "TransformedSprite")
        *item = new TransformedSprite(element, overrides, screen);
    else
        *item = nullptr;
    return *item != nullptr;
}

// The template bodies are in this source file, so these lines produce the code that other files
// link to. They must follow both specialisations of Create, and a further kind of tree would need
// its own line and its own Create.
template class TreeBuilder<Control>;
template class TreeBuilder<Graphic>;

} // namespace Guif
