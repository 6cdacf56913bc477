/*
 * Keeps numbered tracks, each with a playing entry and a queue behind it, and turns the passing of
 * time into callbacks and a skeleton pose. Update moves the entries on and gathers what happened
 * as notes in `notes_`; Deliver then fires them as Start, Event, Complete and End. Apply is
 * separate and const: it poses a skeleton from the entries' present times, so it belongs after
 * Update in a frame.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

// Maps track time to a time inside the animation. With a duration of 2 and a track time of 5, a
// loop gives 1 and a single play holds at 2.
float TrackEntry::AnimationTime() const {
  float d = animation->duration;
  if (d <= 0) return 0;
  if (loop) return std::fmod(trackTime, d);
  return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
  const AnimationData* a = data_->FindAnimation(name);
  if (!a) {
    Log::Warn("skeleton '" + data_->name + "' (" + data_->file + "): no animation '" + name + "'");
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animation = a;
  e->loop = loop;
  return e;
}

// Grows the list on demand, so the index must not be negative; both callers refuse that first.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0) return nullptr;
  // Looked up before the track is touched, so an unknown name leaves the current entry playing.
  auto e = Make(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  // Only noted here; End handlers run at the next Deliver.
  if (t.current) notes_.push_back({Note::Kind::End, t.current, {}});
  t.queue.clear();
  t.current = e;
  t.started = false;
  return e.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (track < 0) return nullptr;
  auto e = Make(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  if (!t.current) {
    t.current = e;
    t.started = false;
    // With nothing to follow, the delay becomes negative track time: 0.5 starts the entry at -0.5,
    // and it neither poses nor fires until it reaches 0.
    e->trackTime = -std::max(0.f, delay);
    return e.get();
  }
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  // The delay counts in the track time of the entry before. Zero or less counts back from that
  // entry's end: a duration of 2 and a delay of -0.5 give 1.5.
  e->delay = delay <= 0 ? std::max(0.f, last.Duration() + delay) : delay;
  t.queue.push_back(e);
  return e.get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  if (t.current) notes_.push_back({Note::Kind::End, t.current, {}});
  t.current.reset();
  t.queue.clear();
  // Fires at once, along with notes still pending from other tracks.
  Deliver();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::CollectEvents(const std::shared_ptr<TrackEntry>& e, float from, float to) {
  // events at time t fire when from <= t < to; each pass of a loop fires them again
  const AnimationData& a = *e->animation;
  float d = a.duration;
  if (to <= from) return;
  auto push = [&](const EventKey& k) {
    AnimationEvent ev;
    ev.name = data_->events[static_cast<size_t>(k.event)].name;
    ev.time = k.time;
    ev.intValue = k.intValue;
    ev.floatValue = k.floatValue;
    ev.stringValue = k.stringValue;
    notes_.push_back({Note::Kind::Event, e, ev});
  };
  if (!e->loop || d <= 0) {
    for (const EventKey& k : a.events)
      if (k.time >= from && k.time < to) push(k);
    // Crossing the end happens in one step only, so Complete comes once. An animation of no length
    // completes on the step that begins at 0.
    if (from < d && to >= d) notes_.push_back({Note::Kind::Complete, e, {}});
    else if (d <= 0 && from <= 0) notes_.push_back({Note::Kind::Complete, e, {}});
    return;
  }
  // Passes the step touches. With a duration of 1, going from 0.9 to 2.1 visits passes 0, 1 and 2:
  // two Completes, and an event at 0.25 fires once, at 1.25.
  long first = static_cast<long>(std::floor(from / d));
  long last = static_cast<long>(std::floor(to / d));
  for (long p = first; p <= last; ++p) {
    float base = static_cast<float>(p) * d;
    // a pass completes before the next one's events
    if (p > first) notes_.push_back({Note::Kind::Complete, e, {}});
    for (const EventKey& k : a.events) {
      if (k.time >= d) continue;  // the end of one pass is the start of the next
      float t = base + k.time;
      if (t >= from && t < to) push(k);
    }
  }
}

void AnimationState::Advance(Track& t, float dt) {
  std::shared_ptr<TrackEntry> e = t.current;
  if (!e) return;
  float step = dt * e->timeScale;
  float from = e->trackTime;
  float to = from + step;
  e->trackTime = to;
  if (to < 0) return;  // still waiting out its delay
  if (!t.started) {
    t.started = true;
    notes_.push_back({Note::Kind::Start, e, {}});
  }
  // Clamped because a delay can run out mid-step: a loop starting from -0.1 would otherwise count
  // a pass -1 and report a Complete before playing.
  CollectEvents(e, std::max(0.f, from), to);
  // the next queued entry takes over once its delay into this one has passed
  if (!t.queue.empty() && to >= t.queue.front()->delay) {
    std::shared_ptr<TrackEntry> next = t.queue.front();
    t.queue.pop_front();
    float over = to - next->delay;
    notes_.push_back({Note::Kind::End, e, {}});
    t.current = next;
    t.started = false;
    next->trackTime = 0;
    // The time left over carries into the next entry, so queued animations don't drift. Dividing
    // by its time scale cancels the multiplication in Advance: 0.05 over stays 0.05. The recursion
    // can pass through several short entries in one update.
    Advance(t, next->timeScale != 0 ? over / next->timeScale : 0);
  }
}

void AnimationState::Update(float deltaSeconds) {
  float dt = deltaSeconds * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) Advance(tracks_[i], dt);
  // Handlers run after the loop, so they may change tracks without disturbing it.
  Deliver();
}

void AnimationState::Deliver() {
  std::vector<Note> notes;
  // Swapped out first, so a handler that sets an animation adds to a fresh list instead of the one
  // being walked.
  notes.swap(notes_);
  for (Note& n : notes) {
    switch (n.kind) {
      case Note::Kind::Start: Start.Fire(*n.entry); break;
      case Note::Kind::Event: Event.Fire(*n.entry, n.event); break;
      case Note::Kind::Complete: Complete.Fire(*n.entry); break;
      case Note::Kind::End: End.Fire(*n.entry); break;
    }
  }
}

namespace {

// Index of the last key at or before t; -1 when t is before the first.
int KeyAt(const std::vector<Keyframe>& keys, float t) {
  // Needs keys sorted by time. For keys at 0, 1 and 2, t = 1 gives index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Interpolated values of a numeric timeline at t.
void Sample(const Timeline& tl, float t, int n, float* out) {
  const auto& keys = tl.keys;
  int i = KeyAt(keys, t);
  // Before the first key its value holds, as the last one's does after the end. The timeline must
  // have at least one key.
  if (i < 0) i = 0;
  const Keyframe& a = keys[static_cast<size_t>(i)];
  if (static_cast<size_t>(i) + 1 >= keys.size() || a.stepped || t <= a.time) {
    for (int k = 0; k < n; ++k) out[k] = a.v[k];
    return;
  }
  const Keyframe& b = keys[static_cast<size_t>(i) + 1];
  float span = b.time - a.time;
  float p = span > 0 ? EaseValue(a.curve, (t - a.time) / span) : 1;
  for (int k = 0; k < n; ++k) out[k] = a.v[k] + (b.v[k] - a.v[k]) * p;
}

}  // namespace

void AnimationState::Apply(Skeleton& skeleton) const {
  // Bones start from setup each time, and timelines write setup plus or times the sampled value.
  // Offsets therefore don't build up over frames, and where two tracks drive the same bone
  // property the higher track wins.
  skeleton.SetBonesToSetupPose();
  auto& bones = skeleton.Bones();
  auto& slots = skeleton.Slots();
  for (const Track& track : tracks_) {
    const TrackEntry* e = track.current.get();
    if (!e || e->trackTime < 0) continue;
    float t = e->AnimationTime();
    for (const Timeline& tl : e->animation->timelines) {
      float v[4];
      switch (tl.kind) {
        case Timeline::Kind::Rotate: {
          Bone& b = bones[static_cast<size_t>(tl.target)];
          Sample(tl, t, 1, v);
          b.rotation = b.data->rotation + v[0];
          break;
        }
        case Timeline::Kind::Translate: {
          Bone& b = bones[static_cast<size_t>(tl.target)];
          Sample(tl, t, 2, v);
          b.x = b.data->x + v[0];
          b.y = b.data->y + v[1];
          break;
        }
        case Timeline::Kind::Scale: {
          Bone& b = bones[static_cast<size_t>(tl.target)];
          Sample(tl, t, 2, v);
          b.scaleX = b.data->scaleX * v[0];
          b.scaleY = b.data->scaleY * v[1];
          break;
        }
        case Timeline::Kind::Attachment: {
          int i = KeyAt(tl.keys, t);
          // Before the first key the slot keeps the attachment it has.
          if (i < 0) break;
          const std::string& name = tl.keys[static_cast<size_t>(i)].name;
          if (slots[static_cast<size_t>(tl.target)].attachmentName != name) skeleton.SetAttachment(tl.target, name);
          break;
        }
        case Timeline::Kind::Color: {
          Sample(tl, t, 4, v);
          slots[static_cast<size_t>(tl.target)].color = Color{v[0], v[1], v[2], v[3]};
          break;
        }
      }
    }
  }
  // Comes last, once every track has written its local bone values.
  skeleton.UpdateWorldTransform();
}

}  // namespace engine
