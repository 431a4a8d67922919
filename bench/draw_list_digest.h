/*
 * Folds draw lists into one running 64-bit hash. Each list is walked in a fixed order and its
 * fields are broken down step by step, structs into floats, floats and counts into words, words
 * into bytes, and each byte updates the same state. That state carries over from one list to the
 * next, so the order in which frames are added matters, and a new digest needs a new object.
 */
#pragma once
// A 64-bit FNV-1a digest of draw lists, every field of every quad, batch, text and command, bit
// for bit: two runs of a battle that drew the same pictures frame after frame have the same
// digest, and one float's last bit anywhere makes it differ.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/render/draw_list.h"

namespace bench {

class DrawListDigest {
public:
    void Add(const engine::DrawList& list) {
        Add(list.screenSize);
        Word(list.camera.present);
        Add(list.camera.centre);
        Add(list.camera.orthographicSize);
        Add(list.camera.aspect);
        Add(list.camera.background);
        Quads(list.worldQuads);
        Batches(list.worldBatches);
        Quads(list.uiQuads);
        Batches(list.uiBatches);
        // The count goes in before the items, so the end of one sequence cannot be mistaken for
        // the start of the next.
        Word(list.texts.size());
        for (const engine::DrawText& t : list.texts) {
            Text(t.text);
            Add(t.rectMin);
            Add(t.rectMax);
            Add(t.fontSize);
            Add(t.color);
            Word(static_cast<uint64_t>(t.alignment));
            Word(t.bold);
            Word(t.wrap);
        }
        Word(list.uiCommands.size());
        for (const engine::UiCommand& c : list.uiCommands) {
            Word(static_cast<uint64_t>(c.kind));
            Word(c.index);
        }
    }
    uint64_t value() const { return hash_; }

private:
    void Byte(unsigned char b) { hash_ = (hash_ ^ b) * 0x100000001b3ull; }
    // Shifting takes the low byte first whatever the machine's byte order, and every value fills
    // eight bytes.
    void Word(uint64_t w) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(w >> (8 * i)));
    }
    // The bits are hashed rather than the value, so 0.0 and -0.0 count as different.
    void Add(float f) { Word(std::bit_cast<uint32_t>(f)); }
    void Add(engine::Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(engine::Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    // With the length first, "ab" then "c" differs from "a" then "bc".
    void Text(std::string_view s) {
        Word(s.size());
        for (char c : s) Byte(static_cast<unsigned char>(c));
    }
    void Quads(const std::vector<engine::DrawQuad>& quads) {
        Word(quads.size());
        for (const engine::DrawQuad& q : quads) {
            Word(static_cast<uint64_t>(q.atlas));
            for (const engine::Vec2& p : q.corners) Add(p);
            for (const engine::Vec2& p : q.uv) Add(p);
            Add(q.color);
            Add(q.depth);
        }
    }
    void Batches(const std::vector<engine::DrawBatch>& batches) {
        Word(batches.size());
        for (const engine::DrawBatch& b : batches) {
            Word(static_cast<uint64_t>(b.atlas));
            Word(b.first);
            Word(b.count);
        }
    }

    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace bench
