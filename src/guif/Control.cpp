// Controls: building representations, drawing, updating and measuring.
#include "guif/Control.h"

#include "guif/Graphic.h"
#include "guif/ItemValues.h"
#include "guif/TreeBuilder.h"
#include "norv/base/core/LogLine.h"

namespace Guif {

namespace {

// The root item of a graphic description: the document element's first
// child element, whatever its name.
Norv::XmlIt RootItemElement(Norv::Xml const& document)
{
    // A document without a tree yields an empty iterator, which the callers pass on to the
    // builder.
    return document.GetTree() ? Norv::XmlIt(document.GetTree(), nullptr) : Norv::XmlIt();
}

} // namespace

Control::Control() = default;

// Each representation element becomes one graphic tree, built with its own overrides. One that
// names no file or whose file cannot be loaded is logged and skipped, and the rest are still
// built.
Control::Control(Norv::XmlIt const& element, DocumentCache* cache, Screen* screen)
{
    ConstructCommon(element, screen);
    for (Norv::XmlIt representation(element, "representation"); representation; ++representation) {
        char const* type = representation.GetAttribute("type");
        Norv::NarrowString const name = type ? type : "default";
        OverrideMap overrides;
        for (Norv::XmlIt override(representation, "override"); override; ++override) {
            char const* overrideName = override.GetAttribute("name");
            if (overrideName)
                overrides.emplace(overrideName, override);
        }
        char const* file = representation.GetAttribute("file");
        if (!file) {
            Norv::LogLine("Guif", "representation \"%s\" names no file", name.c_str());
            continue;
        }
        Norv::SmartPtr<Norv::Xml> document;
        // Without a cache the iterator is a mere placeholder; the test of cache below keeps it
        // from being compared.
        auto const cached = cache ? cache->find(file) : DocumentCache::iterator();
        if (cache && cached != cache->end()) {
            document = cached->second;
        } else {
            document = Norv::Xml::LoadFromFile(file);
            // A failed load is stored as well, so a missing file is tried once per cache, though
            // each representation naming it logs the failure.
            if (cache)
                (*cache)[file] = document;
        }
        if (!document) {
            Norv::LogLine("Guif", "cannot load the graphic description \"%s\"", file);
            continue;
        }
        TreeBuilder<Graphic> builder(nullptr, &overrides, screen);
        AddBuiltRepresentation(name, builder.BuildNode(RootItemElement(*document), nullptr));
    }
    // With nothing built, the current name stays empty and there is no tree to draw.
    if (!representations.empty())
        SelectDefaultRepresentation();
}

// Defined here, where Graphic is a complete type, since the members being destroyed hold graphic
// trees and the header only declares the class.
Control::~Control() = default;

void Control::AddBuiltRepresentation(Norv::NarrowString const& name, Node<Graphic>* root)
{
    // A second representation of a taken name is dropped with its tree.
    Representation held(root);
    representations.emplace(name, held);
}

// The name becomes "default" even when no representation has it. The current tree is then left
// alone, so a new control without a "default" draws nothing until another one is selected.
void Control::SelectDefaultRepresentation()
{
    currentName = "default";
    auto const found = representations.find(currentName);
    if (found != representations.end())
        current = found->second;
}

Node<Graphic>* Control::GetRepresentation(Norv::NarrowString const& name) const
{
    auto const found = representations.find(name);
    return found != representations.end() ? found->second.Get() : nullptr;
}

void Control::SetRepresentationName(Norv::NarrowString const& name)
{
    currentName = name;
    auto const found = representations.find(name);
    if (found != representations.end())
        current = found->second;
}

// Unlike SetRepresentationName, an unknown name is ignored entirely, so the stored name does not
// change either.
void Control::UpdateRepresentation(Norv::NarrowString const& name)
{
    if (representations.count(name))
        SetRepresentationName(name);
}

// The result tells only whether the file was loaded: it is true even if the name was taken and the
// new tree dropped.
bool Control::AddRepresentation(Norv::NarrowString const& name, Norv::NarrowString const& file)
{
    Norv::SmartPtr<Norv::Xml> document = Norv::Xml::LoadFromFile(file.c_str());
    if (!document) {
        Norv::LogLine("Guif", "cannot load the graphic description \"%s\"", file.c_str());
        return false;
    }
    // Read before the insertion, which would make the map non-empty. Only the first representation
    // triggers the default selection; a "default" added after others does not become current by
    // itself.
    bool const first = representations.empty();
    OverrideMap const noOverrides;
    TreeBuilder<Graphic> builder(nullptr, &noOverrides, nullptr);
    AddBuiltRepresentation(name, builder.BuildNode(RootItemElement(*document), nullptr));
    if (first)
        SelectDefaultRepresentation();
    return true;
}

bool Control::InsertFromXml(Norv::NarrowString const& file, Screen* screen)
{
    Norv::SmartPtr<Norv::Xml> document = Norv::Xml::LoadFromFile(file.c_str());
    if (!document || !document->GetTree()) {
        Norv::LogLine("Guif", "cannot load the control description \"%s\"", file.c_str());
        return false;
    }
    // Lives for this one call, so items sharing a graphic file load it once.
    DocumentCache cache;
    TreeBuilder<Control> builder(&cache, nullptr, screen);
    for (Norv::XmlIt item(document->GetTree(), "item"); item; ++item)
        builder.BuildNode(item, node);
    return true;
}

// The flag breaks a recursion: when the compositing walk reaches this control again, it must draw
// its representation and not start another compositing pass.
void Control::Render(Norv::Surface* surface)
{
    if (compositing && !renderingIntoOwnSurface && compositingWidth > 0 && compositingHeight > 0)
        RenderComposited(surface);
    else
        RenderRepresentation(surface);
}

void Control::RenderComposited(Norv::Surface* surface)
{
    // Created on first use and kept for later frames, which is why it has to be cleared before
    // each drawing.
    if (!compositingSurface)
        compositingSurface = new Norv::Surface(compositingWidth, compositingHeight, Norv::RGBA8888);
    compositingSurface->Clear(static_cast<unsigned char>(0));
    renderingIntoOwnSurface = true;
    for (Node<Control>::compositing_iterator walk(node); walk; ++walk)
        walk->GetItem()->Render(compositingSurface.Get());
    renderingIntoOwnSurface = false;
    // Alpha is applied to the finished picture as a whole, so overlapping items do not show
    // through one another as they would if each were blended separately.
    compositingSurface->SetAlpha(AlphaByte(GetAlpha()));
    surface->Blit(CalculateX(), CalculateY(), compositingSurface.Get(), compositingSurface->GetClipRect());
}

void Control::RenderRepresentation(Norv::Surface* surface)
{
    Graphic* root = current ? current->GetItem() : nullptr;
    if (!root)
        return;
    // The root item is placed at the control's position for the walk and
    // put back exactly afterwards.
    float const rootX = root->GetX();
    // The old values are saved because adding and then subtracting an offset in floats may not
    // return exactly the same number, and the error would build up over frames.
    float const rootY = root->GetY();
    root->SetX(rootX + CalculateX());
    root->SetY(rootY + CalculateY());
    // A control without an alpha of its own draws its items with 255.
    int const alpha = HasAlpha() ? GetAlpha() : 255;
    for (Node<Graphic>::iterator walk(current.Get()); walk; ++walk)
        walk->GetItem()->Render(surface, alpha);
    root->SetX(rootX);
    root->SetY(rootY);
}

// Only the current representation advances; the others stand still until they are selected.
void Control::Update(Norv::NorvFloat const& seconds)
{
    for (Node<Graphic>::iterator walk(current.Get()); walk; ++walk)
        walk->GetItem()->Update(seconds);
}

Norv::RectT<int> Control::RepresentationBox() const
{
    Norv::RectT<int> box;
    bool first = true;
    for (Node<Graphic>::iterator walk(current.Get()); walk; ++walk) {
        Norv::RectT<int> const itemBox = walk->GetItem()->GetBoundingBox();
        // The first box is taken as it is, so the empty starting box does not enter the union.
        // Boxes at x = 10 with width 20 and at x = 40 with width 10 give x = 10 and width 40.
        box = first ? itemBox : box.Extend(itemBox);
        first = false;
    }
    return box;
}

Norv::RectT<int> Control::GetBoundingBox()
{
    Norv::RectT<int> const box = RepresentationBox();
    return Norv::RectT<int>(TruncateToInt(x), TruncateToInt(y), box.width, box.height);
}

Norv::RectT<int> Control::GetBoundingBoxAbsolute()
{
    Norv::RectT<int> const box = RepresentationBox();
    // Here the union's offset counts, and the sum is truncated only once: 5 + 100.7 gives 105.
    return Norv::RectT<int>(TruncateToInt(box.x + CalculateX()), TruncateToInt(box.y + CalculateY()), box.width,
                            box.height);
}

} // namespace Guif
