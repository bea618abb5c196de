/*
 * Keeps one GPU image per target id and decides when the allocator must make or free it. Acquire
 * makes or replaces images, Find only looks them up, and FreeUnused and Release give them back.
 */
#include "app/render/render_target_cache.h"

namespace Kelvane::App {

namespace {

// Ids are counted per engine, so the entry under an id may be another engine's target.
bool SameTarget(const std::weak_ptr<const RenderTarget>& held, const std::shared_ptr<const RenderTarget>& target) {
    // Compares ownership rather than addresses, which works even after the held target has
    // expired. A new entry's empty pointer never matches a live target.
    return !held.owner_before(target) && !target.owner_before(held);
}

}  // namespace

GpuImage& RenderTargetCache::Acquire(const std::shared_ptr<const RenderTarget>& target) {
    Entry& entry = images_[target->Id()];
    GpuImage& image = entry.image;
    if (!SameTarget(entry.target, target) || image.framebuffer == 0 || image.width != target->Width() ||
        image.height != target->Height()) {
        // Free has to come before the reset below, which forgets the GL names.
        if (image.framebuffer != 0) allocator_.Free(image);
        entry.target = target;
        image = {};
        image.width = target->Width();
        image.height = target->Height();
        allocator_.Make(image);
    }
    return image;
}

const GpuImage* RenderTargetCache::Find(const RenderTarget& target) const {
    const auto found = images_.find(target.Id());
    // An expired entry locks to null and so never matches.
    if (found == images_.end() || found->second.target.lock().get() != &target) return nullptr;
    return &found->second.image;
}

void RenderTargetCache::FreeUnused() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (!it->second.target.expired()) {
            ++it;
            continue;
        }
        allocator_.Free(it->second.image);
        it = images_.erase(it);
    }
}

void RenderTargetCache::Release() {
    for (auto& [id, entry] : images_) allocator_.Free(entry.image);
    images_.clear();
}

}  // namespace Kelvane::App
