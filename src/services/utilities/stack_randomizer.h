#pragma once

#include <vector>

#include "services/extensions/collection_extensions.h"

/// Draws from `count` consecutive integers, and never one of its last `stackSize` picks. At least one value
/// always stays allowed.
class StackRandomizer {
public:
    StackRandomizer(int count, int stackSize) : StackRandomizer(0, count, stackSize) {}

    StackRandomizer(int startValue, int count, int stackSize) : _stackSize(std::min(stackSize, count - 1)) {
        ArrayExtension::InitWith(
            _objects, [startValue](int index) { return startValue + index; }, count);
    }

    /// Throws when there are no values at all.
    int GetRandomIndex() {
        const std::vector<int> allowed = ArrayExtension::Diff(_objects, _stack);
        if (allowed.empty()) {
            throw Base::IndexOutOfRangeError("There is nothing to pick from.");
        }
        const int pick = ArrayExtension::RandomObject(allowed);
        ListExtensions::Enqueue(_stack, pick);
        if (ArrayExtension::CountOf(_stack) > _stackSize) {
            ListExtensions::Dequeue(_stack);
        }
        return pick;
    }

private:
    int _stackSize;
    std::vector<int> _objects;
    /// The recent picks, oldest first.
    std::vector<int> _stack;
};
