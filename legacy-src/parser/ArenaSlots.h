// The storage of a node arena: objects made in large blocks, each slot holding the
// object and the runtime's reference record for it, so that neither needs an
// allocation of its own. The record starts with a count of one, which is the arena's:
// no counted reference of the runtime can drop the count to zero, so the runtime never
// deletes a slot's object or record; the arena destroys them when it releases.
//
// An object still referred to from outside when the arena releases (a node kept past
// the end of its call) must stay where its holder finds it: its block is set aside and
// the object is destroyed, and the block freed, at a later release once nothing but
// the arena's count is left.
#pragma once

#include "parser/LargeBlocks.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

template <class Object, class Ref>
class ArenaSlots {
public:
    ArenaSlots() = default;
    ArenaSlots(const ArenaSlots&) = delete;
    ArenaSlots& operator=(const ArenaSlots&) = delete;
    ~ArenaSlots() { DestroyAll(); }

    // A new object, held by the arena alone.
    Object* New()
    {
        if (blocks_.empty() || used_ == kPerBlock)
            AddBlock();
        Slot& slot = blocks_.back()[used_];
        Object* object = ::new (static_cast<void*>(slot.object)) Object;
        ::new (static_cast<void*>(slot.ref)) Ref(object);
        ++used_;
        return object;
    }

    size_t Count() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kPerBlock + used_; }

    // The arena's reference record of one of its objects.
    static Ref& RefOf(Object* object) { return *reinterpret_cast<Ref*>(RecordAddress(object)); }
    // Where the record of an object at this address would lie if it were one of an
    // arena's objects.
    static uintptr_t RecordAddress(const void* object)
    {
        return reinterpret_cast<uintptr_t>(object) + offsetof(Slot, ref);
    }

    // Whether object lies in the newest block.
    bool InNewestBlock(const void* object) const
    {
        if (blocks_.empty())
            return false;
        const auto address = reinterpret_cast<uintptr_t>(object);
        const auto first = reinterpret_cast<uintptr_t>(blocks_.back());
        return address >= first && address < first + used_ * sizeof(Slot);
    }

    // Calls visit(object) for every object made, oldest first.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (size_t block = 0; block < blocks_.size(); ++block) {
            const size_t end = block + 1 == blocks_.size() ? used_ : kPerBlock;
            for (size_t i = 0; i < end; ++i)
                visit(*reinterpret_cast<Object*>(blocks_[block][i].object));
        }
    }

    // Destroys every object that only the arena refers to and forgets them all; the
    // blocks of objects still referred to are set aside. Set-aside objects of earlier
    // arenas that are no longer referred to go as well.
    void DestroyAll()
    {
        SweepSetAside();
        for (size_t block = 0; block < blocks_.size(); ++block) {
            const size_t end = block + 1 == blocks_.size() ? used_ : kPerBlock;
            std::vector<uint32_t> referred;
            bool listed = true;
            for (size_t i = 0; i < end; ++i) {
                Slot& slot = blocks_[block][i];
                if (reinterpret_cast<Ref*>(slot.ref)->count == 1) {
                    reinterpret_cast<Object*>(slot.object)->~Object();
                } else {
                    // Without memory to list it, the object and its block stay for good.
                    try {
                        referred.push_back(static_cast<uint32_t>(i));
                    } catch (const std::bad_alloc&) {
                        listed = false;
                    }
                }
            }
            if (referred.empty() && listed) {
                FreeLargeBlock(blocks_[block]);
            } else if (listed) {
                try {
                    SetAside().push_back(SetAsideBlock{blocks_[block], std::move(referred)});
                } catch (const std::bad_alloc&) {
                }
            }
        }
        blocks_.clear();
        blocks_.shrink_to_fit();
        used_ = 0;
    }

private:
    struct Slot {
        alignas(Object) unsigned char object[sizeof(Object)];
        alignas(Ref) unsigned char ref[sizeof(Ref)];
    };
    static constexpr size_t kPerBlock = kLargeBlockBytes / sizeof(Slot);

    // A block kept for the objects in it that are still referred to.
    struct SetAsideBlock {
        Slot* block;
        std::vector<uint32_t> referred;
    };
    // The set-aside blocks of every arena, swept once more at the program's exit.
    struct SetAsideList {
        std::vector<SetAsideBlock> blocks;
        ~SetAsideList() { Sweep(blocks); }
    };
    static std::vector<SetAsideBlock>& SetAside()
    {
        static SetAsideList list;
        return list.blocks;
    }
    static void SweepSetAside() { Sweep(SetAside()); }
    static void Sweep(std::vector<SetAsideBlock>& blocks)
    {
        size_t kept = 0;
        for (SetAsideBlock& aside : blocks) {
            size_t still = 0;
            for (uint32_t i : aside.referred) {
                Slot& slot = aside.block[i];
                if (reinterpret_cast<Ref*>(slot.ref)->count == 1)
                    reinterpret_cast<Object*>(slot.object)->~Object();
                else
                    aside.referred[still++] = i;
            }
            aside.referred.resize(still);
            if (still == 0)
                FreeLargeBlock(aside.block);
            else
                blocks[kept++] = std::move(aside);
        }
        blocks.resize(kept);
    }

    void AddBlock()
    {
        blocks_.reserve(blocks_.size() + 1);
        // A call that needs one block only (a small sheet) is spared a huge page.
        blocks_.push_back(static_cast<Slot*>(AllocateLargeBlock(!blocks_.empty())));
        used_ = 0;
    }

    std::vector<Slot*> blocks_;
    size_t used_ = 0;   // slots taken in the newest block
};
