#pragma once

#include <cstddef>

namespace pc {

class Machine;

// The program's heap: allocation, release and the free-memory query, with a
// size that tests can make small. Blocks come from the real computer's
// memory; the heap keeps the accounts.
class Heap {
public:
    static constexpr std::size_t defaultSize = 16u * 1024u * 1024u;

    explicit Heap(Machine& machine);
    ~Heap();

    // Changes the heap's size; blocks already handed out stay counted.
    void SetSize(std::size_t bytes);
    [[nodiscard]] std::size_t Size() const;

    // nullptr when fewer than `bytes` are free.
    void* Allocate(std::size_t bytes);
    void Release(void* block);
    [[nodiscard]] std::size_t MemAvail() const;

private:
    Machine& machine_;
};

// The same on the current machine.
void* GetMem(std::size_t bytes);
void FreeMem(void* block);
std::size_t MemAvail();

}  // namespace pc
