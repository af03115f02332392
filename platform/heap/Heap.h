#pragma once

#include <cstddef>
#include <unordered_map>

namespace kirra {

namespace pc {

// The program's heap: allocation, release and the free-memory query, with a
// size that tests can make small. Blocks come from the real computer's
// memory; the heap keeps the accounts.
class Heap {
public:
    // The size a heap starts with.
    static constexpr std::size_t defaultSize = 16u * 1024u * 1024u;

    // A heap of defaultSize with nothing handed out.
    Heap();
    // Gives back every block still handed out.
    ~Heap();

    // Every block costs its size rounded up to `granule` plus `blockOverhead`,
    // the bookkeeping a real heap keeps beside it.
    static constexpr std::size_t granule = 8;
    // The bookkeeping bytes of every block.
    static constexpr std::size_t blockOverhead = 8;

    // Changes the heap's size; blocks already handed out stay counted.
    void SetSize(std::size_t bytes);
    // The heap's size.
    [[nodiscard]] std::size_t Size() const;

    // nullptr when fewer than `bytes` are free.
    void* Allocate(std::size_t bytes);
    // Releasing nullptr, a block released already or one this heap did not
    // hand out changes nothing.
    void Release(void* block);
    // The bytes not handed out.
    [[nodiscard]] std::size_t MemAvail() const;

    // What a block of `bytes` costs, or 0 when no heap could hold it.
    [[nodiscard]] static std::size_t Cost(std::size_t bytes);

private:
    std::size_t size_ = defaultSize;
    std::size_t used_ = 0;
    // Each block handed out, with what it costs.
    std::unordered_map<void*, std::size_t> blocks_;
};

// The same on the current machine.

void* GetMem(std::size_t bytes);  // Heap::Allocate on the current machine
void FreeMem(void* block);        // Heap::Release on the current machine
std::size_t MemAvail();           // Heap::MemAvail on the current machine

}  // namespace pc

}  // namespace kirra
