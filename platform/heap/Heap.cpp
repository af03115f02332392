#include "platform/heap/Heap.h"

#include <limits>
#include <new>

#include "platform/Machine.h"

namespace kirra {

namespace pc {

Heap::Heap() = default;

Heap::~Heap()
{
    // The machine's memory goes with the machine.
    for (const auto& [block, cost] : blocks_) ::operator delete(block);
}

void Heap::SetSize(std::size_t bytes)
{
    size_ = bytes;
}

std::size_t Heap::Size() const
{
    return size_;
}

std::size_t Heap::Cost(std::size_t bytes)
{
    constexpr std::size_t largest = std::numeric_limits<std::size_t>::max() - granule - blockOverhead;
    if (bytes > largest) return 0;
    return (bytes + granule - 1) / granule * granule + blockOverhead;
}

void* Heap::Allocate(std::size_t bytes)
{
    const std::size_t cost = Cost(bytes);
    if (cost == 0 || cost > MemAvail()) return nullptr;
    // Even an empty block is a block of its own, with an address no other has.
    void* block = ::operator new(bytes == 0 ? 1 : bytes, std::nothrow);
    if (block == nullptr) return nullptr;
    blocks_.emplace(block, cost);
    used_ += cost;
    return block;
}

void Heap::Release(void* block)
{
    const auto found = blocks_.find(block);
    if (found == blocks_.end()) return;
    used_ -= found->second;
    blocks_.erase(found);
    ::operator delete(block);
}

std::size_t Heap::MemAvail() const
{
    // A heap made smaller than what is in use has nothing free.
    return used_ < size_ ? size_ - used_ : 0;
}

void* GetMem(std::size_t bytes)
{
    if (!Machine::HasCurrent()) return nullptr;
    return Machine::Current().heap().Allocate(bytes);
}

void FreeMem(void* block)
{
    if (!Machine::HasCurrent()) return;
    Machine::Current().heap().Release(block);
}

std::size_t MemAvail()
{
    if (!Machine::HasCurrent()) return 0;
    return Machine::Current().heap().MemAvail();
}

}  // namespace pc

}  // namespace kirra
