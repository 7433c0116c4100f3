/*
 * Converts between a SavedList and the object graph of its stream: a root object with one member,
 * a generic list object, the array behind it, and the elements. A SavedListLayout supplies the
 * class and member names that differ between kinds, so one pair of conversions handles both string
 * lists and version lists. Encoding builds the graph and passes it to Writer; decoding has Reader
 * build it, picks the layout by the root's class name and walks down the same chain. Shapes that
 * do not match end in a DecodeError.
 */
#include "engine/nrbf/SavedListCodec.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <bit>

namespace Engine::Nrbf {

namespace {

// A run of nulls takes a few bytes whatever its length, so a small file could claim billions of null
// elements: beyond this many it is refused rather than spelled out in memory.
constexpr std::size_t MaxNullElements = std::size_t{1} << 16;

constexpr std::string_view ListClass = "System.Collections.Generic.List`1";
constexpr std::string_view StringType =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The outer brackets hold the type arguments and the inner ones enclose a single argument, whose
// name contains commas of its own before the library.
std::string ListClassOf(const SavedListLayout& layout) {
    auto element = layout.HoldsStrings()
                       ? std::string(StringType)
                       : std::string(layout.elementClass) + ", " + std::string(SavedListLayout::Library);
    return std::string(ListClass) + "[[" + element + "]]";
}

// A list's capacity after adding `count` elements one by one.
std::int32_t CapacityFor(std::size_t count) {
    // Grows as a list that starts at 4 and doubles: 0 gives 0, 3 gives 4, 5 gives 8 and 9 gives
    // 16.
    return count == 0 ? 0 : static_cast<std::int32_t>(std::bit_ceil(std::max<std::size_t>(count, 4)));
}

// Hands out ids in the order objects are added, from 1 up because Reader refuses id 0. Take moves
// the graph out, so it comes last.
class GraphBuilder {
public:
    ObjectId Add(Object object) {
        auto id = _next++;
        _graph.objects.emplace(id, std::move(object));
        return id;
    }
    ObjectId AddString(std::string text) { return Add({StringObject{std::move(text)}}); }
    ObjectGraph Take(ObjectId root) {
        _graph.root = root;
        return std::move(_graph);
    }

private:
    ObjectGraph _graph;
    ObjectId _next = 1;
};

// Follows a value to its object. Reader has already made sure that references resolve, so on a
// graph it returned this fails for nulls and inline primitives, at the value's own offset.
const Object& Target(const ObjectGraph& graph, const Value& value, std::string_view what) {
    auto* object = value.kind == Value::Kind::Reference ? graph.Find(value.reference) : nullptr;
    if (!object) {
        throw DecodeError(value.offset, std::string(what) + " is not an object");
    }
    return *object;
}

template <class T> const T& As(const ObjectGraph& graph, const Value& value, std::string_view what) {
    auto& object = Target(graph, value, what);
    auto* content = std::get_if<T>(&object.content);
    if (!content) {
        // Here the value does lead to an object, so the error points to that object's record and
        // not to the reference.
        throw DecodeError(object.offset, std::string(what) + " has the wrong kind of record");
    }
    return *content;
}

// `at` is the owning object's offset, since a member that does not exist has none to report.
const Value& MemberOf(const ClassObject& instance, std::string_view name, std::size_t at) {
    auto* value = instance.Member(name);
    if (!value) {
        throw DecodeError(at, "class " + instance.info->name + " has no member " + std::string(name));
    }
    return *value;
}

std::int32_t Int32Of(const Value& value, std::string_view what) {
    if (!value.IsInt32()) {
        throw DecodeError(value.offset, std::string(what) + " is not an Int32");
    }
    return value.AsInt32();
}

} // namespace

// Two strings give root 1, strings 2 and 3, array 4 and list 5; the array's length is 4, while
// _size and _version are 2. The list is taken by value so that its strings can be moved into the
// graph.
ObjectGraph SavedListCodec::ToGraph(SavedList list) {
    auto& layout = SavedListLayout::Of(list.kind);
    GraphBuilder builder;
    auto rootInfo = std::make_shared<ClassInfo>(
        ClassInfo{std::string(layout.className),
                  std::string(SavedListLayout::Library),
                  {std::string(layout.member)},
                  {MemberType::Of(BinaryType::SystemClass, ListClassOf(layout))}});
    ClassObject root{rootInfo, {Value::Null()}};
    // A null list is a root alone, with its member left null; an empty list still gets a list
    // object and an array of length 0.
    if (list.nullList) {
        return builder.Take(builder.Add({std::move(root)}));
    }
    // Claims id 1 for the root with an empty object. The real content goes in at the end, when the
    // list's id is known.
    auto rootId = builder.Add({ClassObject{}});
    auto count = layout.HoldsStrings() ? list.strings.size() : list.refs.size();

    ArrayObject array;
    array.lengths = {CapacityFor(count)};
    if (layout.HoldsStrings()) {
        array.record = RecordType::ArraySingleString;
        array.elementType.binaryType = BinaryType::String;
    } else {
        array.elementType = MemberType::Of(BinaryType::Class, std::string(layout.elementClass),
                                           std::string(SavedListLayout::Library));
    }
    auto elementInfo = std::make_shared<ClassInfo>(
        ClassInfo{std::string(layout.elementClass),
                  std::string(SavedListLayout::Library),
                  {std::string(layout.nameMember), std::string(layout.versionMember)},
                  {MemberType::Of(BinaryType::String),
                   MemberType::OfPrimitive(BinaryType::Primitive, PrimitiveType::Int32)}});
    // A null element is a slot without an item, as the unused ones are.
    for (std::size_t i = 0; i < count; ++i) {
        ObjectId element;
        if (layout.HoldsStrings()) {
            if (!list.strings[i]) continue;
            element = builder.AddString(std::move(*list.strings[i]));
        } else {
            if (!list.refs[i]) continue;
            auto& ref = *list.refs[i];
            // The name string is added while the element is being built, so it gets the lower id
            // of the two.
            element = builder.Add({ClassObject{
                elementInfo, {Value::Reference(builder.AddString(ref.name)), Value::Int32(ref.version)}}});
        }
        // Keeping the original index is what preserves nulls: a null followed by "b" yields one
        // item, at index 1.
        array.items.push_back({static_cast<std::uint32_t>(i), Value::Reference(element)});
    }
    auto arrayId = builder.Add({std::move(array)});

    // This describes the list's _items member, so a class name takes the array suffix, whereas the
    // array's own elementType above names the bare element class.
    auto itemsType = layout.HoldsStrings()
                         ? MemberType::Of(BinaryType::StringArray)
                         : MemberType::Of(BinaryType::Class, std::string(layout.elementClass) + "[]",
                                          std::string(SavedListLayout::Library));
    auto int32Type = MemberType::OfPrimitive(BinaryType::Primitive, PrimitiveType::Int32);
    auto listInfo = std::make_shared<ClassInfo>(ClassInfo{
        ListClassOf(layout), "", {"_items", "_size", "_version"}, {itemsType, int32Type, int32Type}});
    auto size = Value::Int32(static_cast<std::int32_t>(count));
    auto listId = builder.Add({ClassObject{listInfo, {Value::Reference(arrayId), size, size}}});

    root.members[0] = Value::Reference(listId);
    auto graph = builder.Take(rootId);
    graph.objects[rootId].content = std::move(root);
    return graph;
}

std::string SavedListCodec::Encode(SavedList list) { return Writer::Write(ToGraph(std::move(list))); }

// Expects the root id to be present in the graph, which Reader guarantees for what it returns. The
// result refers into the graph and must not outlive it.
const std::string& SavedListCodec::RootClass(const ObjectGraph& graph) {
    auto& root = *graph.Find(graph.root);
    auto* instance = std::get_if<ClassObject>(&root.content);
    if (!instance) {
        throw DecodeError(root.offset, "the root object is not a class record");
    }
    return instance->info->name;
}

SavedList SavedListCodec::Decode(std::string_view bytes) {
    auto graph = Reader::Read(bytes);
    auto& name = RootClass(graph);
    auto* layout = SavedListLayout::FindClass(name);
    if (!layout) {
        throw DecodeError(graph.Find(graph.root)->offset, "class " + name + " is not a saved list");
    }
    return FromGraph(graph, *layout);
}

SavedList SavedListCodec::FromGraph(const ObjectGraph& graph, const SavedListLayout& layout) {
    auto& rootObject = *graph.Find(graph.root);
    // The caller chooses the layout, so the class is compared here as well. Passing this also
    // proves that the root is a ClassObject, which the std::get below counts on.
    if (RootClass(graph) != layout.className) {
        throw DecodeError(rootObject.offset,
                          "class " + RootClass(graph) + " is not " + std::string(layout.className));
    }
    auto& root = std::get<ClassObject>(rootObject.content);
    SavedList list;
    list.kind = layout.kind;
    auto& member = MemberOf(root, layout.member, rootObject.offset);
    if (member.kind == Value::Kind::Null) {
        list.nullList = true;
        return list;
    }
    // Target and As reach the same object: the first for its offset in error messages, the second
    // for its members.
    auto& listObject = Target(graph, member, "the list");
    auto& generic = As<ClassObject>(graph, member, "the list");
    auto size = Int32Of(MemberOf(generic, "_size", listObject.offset), "the list size");
    auto& itemsValue = MemberOf(generic, "_items", listObject.offset);
    if (size < 0) {
        throw DecodeError(listObject.offset, "negative list size");
    }
    // An empty list may lack an array altogether. With a larger size, a null here fails in As
    // below.
    if (size == 0 && itemsValue.kind == Value::Kind::Null) {
        return list;
    }
    auto& items = As<ArrayObject>(graph, itemsValue, "the list's items");
    // Compared with the declared length, not the number of stored items, because null slots are
    // not stored.
    if (static_cast<std::uint64_t>(size) > items.Length()) {
        throw DecodeError(Target(graph, itemsValue, "").offset,
                          "list size " + std::to_string(size) + " exceeds its array's length");
    }
    // The array holds its items only: every slot of the list without one is a null element.
    const auto count = static_cast<std::uint32_t>(size);
    // Items past the size are spare capacity and do not count. With size 5 and items at 0, 1, 3
    // and 6, three are present and two elements are null. The limit is applied before the resize,
    // so a huge claimed size allocates nothing.
    const auto present = static_cast<std::size_t>(std::count_if(
        items.items.begin(), items.items.end(), [&](const ArrayItem& item) { return item.index < count; }));
    if (count - present > MaxNullElements) {
        throw DecodeError(listObject.offset, "list of " + std::to_string(count) + " elements with " +
                                                 std::to_string(count - present) + " nulls");
    }
    if (layout.HoldsStrings())
        list.strings.resize(count);
    else
        list.refs.resize(count);
    for (auto& item : items.items) {
        // Items are in index order, so the first one past the size ends the list.
        if (item.index >= count) break;
        if (layout.HoldsStrings()) {
            list.strings[item.index] = As<StringObject>(graph, item.value, "a list element").value;
            continue;
        }
        auto& elementObject = Target(graph, item.value, "a list element");
        auto& element = As<ClassObject>(graph, item.value, "a list element");
        auto& name = MemberOf(element, layout.nameMember, elementObject.offset);
        auto& version = MemberOf(element, layout.versionMember, elementObject.offset);
        // A null element is kept as such, but an element whose name is null is refused, because As
        // needs an object to follow.
        list.refs[item.index] = VersionRef{As<StringObject>(graph, name, layout.nameMember).value,
                                           Int32Of(version, layout.versionMember)};
    }
    return list;
}

} // namespace Engine::Nrbf
