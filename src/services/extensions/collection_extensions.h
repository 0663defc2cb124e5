#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "engine/math/random.h"

/// A two-dimensional array, indexed by column and row.
template <class T>
class Array2D {
public:
    Array2D(int width, int height)
        : _width(width), _height(height), _cells(static_cast<std::size_t>(width) * height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    decltype(auto) operator()(int x, int y) { return _cells[IndexOf(x, y)]; }
    decltype(auto) operator()(int x, int y) const { return _cells[IndexOf(x, y)]; }

private:
    std::size_t IndexOf(int x, int y) const {
        if (x < 0 || x >= _width || y < 0 || y >= _height) {
            throw Base::IndexOutOfRangeError("The cell is outside the array.");
        }
        return static_cast<std::size_t>(y) * _width + x;
    }

    int _width;
    int _height;
    std::vector<T> _cells;
};

/// For vectors and arrays. A `randomFactory(min, max)` gives an integer from `min` up to, but not including,
/// `max`; without one the engine's generator is used.
namespace ArrayExtension {

using RandomRange = int (*)(int min, int max);

template <class List>
int CountOf(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List, class T>
bool Contains(const List& list, const T& element) {
    return std::find(std::begin(list), std::end(list), element) != std::end(list);
}

/// This and the next two give a default value for an empty list.
template <class List, class RandomFactory = RandomRange>
typename List::value_type RandomObject(const List& list,
                                       RandomFactory randomFactory = Engine::Random::Range) {
    return list.empty() ? typename List::value_type() : list[randomFactory(0, CountOf(list))];
}

template <class List>
typename List::value_type FirstObject(const List& list) {
    return list.empty() ? typename List::value_type() : list.front();
}

template <class List>
typename List::value_type LastObject(const List& list) {
    return list.empty() ? typename List::value_type() : list.back();
}

template <class List, class RandomFactory = RandomRange>
void Shuffle(List& list, RandomFactory randomFactory = Engine::Random::Range) {
    for (int count = CountOf(list); count > 1; --count) {
        std::iter_swap(std::begin(list) + randomFactory(0, count), std::begin(list) + (count - 1));
    }
}

/// Elements from distinct places, in random order: at least one, and at most all.
template <class T>
std::vector<T> RandomObjects(std::vector<T> list, int elementsCount) {
    Shuffle(list);
    list.erase(list.begin() + std::min(std::max(elementsCount, 1), CountOf(list)), list.end());
    return list;
}

/// A copy without that element; an index outside removes nothing.
template <class T>
[[nodiscard]] std::vector<T> RemoveAt(std::vector<T> source, int index) {
    if (index >= 0 && index < CountOf(source)) {
        source.erase(source.begin() + index);
    }
    return source;
}

/// What only the first holds, and then what only the second holds.
template <class T>
std::vector<T> Diff(const std::vector<T>& array1, const std::vector<T>& array2) {
    std::vector<T> difference;
    const auto addMissing = [&](const std::vector<T>& from, const std::vector<T>& other) {
        std::copy_if(from.begin(), from.end(), std::back_inserter(difference),
                     [&](const T& element) { return !Contains(other, element); });
    };
    addMissing(array1, array2);
    addMissing(array2, array1);
    return difference;
}

/// For handles: places where the first list's is empty or dead are not compared.
template <class Handle>
bool ArrayEqual(const std::vector<Handle>& array1, const std::vector<Handle>& array2) {
    return std::equal(array1.begin(), array1.end(), array2.begin(), array2.end(),
                      [](const Handle& first, const Handle& second) { return !first || first == second; });
}

/// For handles: an empty or dead one is never contained.
template <class Handle>
bool ArrayContains(const std::vector<Handle>& array, const Handle& value) {
    return value && Contains(array, value);
}

/// Leaves an array of a fitting length alone, and replaces any other with default elements.
template <class T>
std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength, bool ensureAtLeast) {
    if (ensureAtLeast ? CountOf(array) < desiredLength : CountOf(array) != desiredLength) {
        array.assign(desiredLength, T());
    }
    return array;
}

/// What `with` stands for at a place: `with(indices...)`, `with()`, or itself.
template <class With, class... Indices>
decltype(auto) ElementFrom(With& with, Indices... indices) {
    if constexpr (std::is_invocable_v<With&, Indices...>) {
        return with(indices...);
    } else if constexpr (std::is_invocable_v<With&>) {
        return with();
    } else {
        return with;
    }
}

template <class T, class With>
std::vector<T>& InitWith(std::vector<T>& list, With with, int count) {
    list.clear();
    for (int index = 0; index < count; ++index) {
        list.push_back(ElementFrom(with, index));
    }
    return list;
}

template <class List, class With>
List& FillWith(List& array, With with) {
    for (int index = 0; index < CountOf(array); ++index) {
        array[index] = ElementFrom(with, index);
    }
    return array;
}

/// Row by row.
template <class T, class With>
Array2D<T>& FillWith(Array2D<T>& array, With with) {
    for (int y = 0; y < array.Height(); ++y) {
        for (int x = 0; x < array.Width(); ++x) {
            array(x, y) = ElementFrom(with, x, y);
        }
    }
    return array;
}

/// Inserts at the clamped index unless the list holds the element, and says whether it did.
template <class T>
bool InsertExclusive(std::vector<T>& list, int index, const std::type_identity_t<T>& element) {
    if (Contains(list, element)) {
        return false;
    }
    list.insert(list.begin() + std::clamp(index, 0, CountOf(list)), element);
    return true;
}

template <class T>
bool AddExclusive(std::vector<T>& list, const std::type_identity_t<T>& element) {
    return InsertExclusive(list, CountOf(list), element);
}

template <class T>
void AddRangeExclusive(std::vector<T>& list, const std::vector<T>& elements) {
    for (const T& element : elements) {
        AddExclusive(list, element);
    }
}

/// Stops at the first element for which `breakFunc` is true.
template <class List, class BreakFunc>
void ForEach(List& list, BreakFunc breakFunc) {
    for (auto& element : list) {
        if (breakFunc(element)) {
            return;
        }
    }
}

}  // namespace ArrayExtension

/// For a vector or a deque used as a queue, whose front is element 0.
namespace ListExtensions {

template <class List>
bool IsNullOrEmpty(const List* list) {
    return !list || list->empty();
}

template <class List>
void Enqueue(List& list, typename List::value_type obj) {
    list.push_back(std::move(obj));
}

template <class List>
auto& Peek(List& list) {
    if (list.empty()) {
        throw Base::IndexOutOfRangeError("The queue is empty.");
    }
    return list.front();
}

template <class List>
typename List::value_type Dequeue(List& list) {
    auto front = std::move(Peek(list));
    list.erase(list.begin());
    return front;
}

template <class List>
auto First(const List& list) {
    return ArrayExtension::FirstObject(list);
}

template <class List>
auto Last(const List& list) {
    return ArrayExtension::LastObject(list);
}

}  // namespace ListExtensions

namespace LinkedListExtensions {

using ListExtensions::IsNullOrEmpty;

template <class List, class Range>
void AddRangeAsLast(List& list, const Range& range) {
    list.insert(list.end(), std::begin(range), std::end(range));
}

}  // namespace LinkedListExtensions

namespace HashSetExtensions {

using ListExtensions::IsNullOrEmpty;

template <class Set>
void AddIfNotContains(Set& set, const typename Set::value_type& item) {
    set.insert(item);
}

template <class Set, class Range>
void AddRange(Set& set, const Range& range) {
    set.insert(std::begin(range), std::end(range));
}

template <class Set, class Range>
void AddRangeIfNotContains(Set& set, const Range& range) {
    AddRange(set, range);
}

/// Walks the set; an index outside gives a default value.
template <class Set>
typename Set::value_type ItemAtIndexLinear(const Set& set, int index) {
    const bool isInside = index >= 0 && index < ArrayExtension::CountOf(set);
    return isInside ? *std::next(set.begin(), index) : typename Set::value_type();
}

}  // namespace HashSetExtensions

namespace ObjectExtension {

/// For pointers and handles; a handle is also null once its target is destroyed.
template <class Handle>
bool IsNull(const Handle& obj) {
    return !obj;
}

}  // namespace ObjectExtension
