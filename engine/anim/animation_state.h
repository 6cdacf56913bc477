#pragma once
// Plays animations on tracks: each track holds one current entry (with a
// loop flag) and a queue of entries that follow it. Update advances time and
// collects what happened (starts, events, completed passes, ends); the
// notifications go out after every track has advanced, so a listener may set
// another animation. Apply poses a skeleton: bones from the setup pose, then
// each track in order, later tracks over earlier ones.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/scene/hook.h"

namespace engine {

struct AnimationEvent {
  std::string name;
  float time = 0;  // within the animation
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class TrackEntry {
 public:
  int trackIndex = 0;
  const AnimationData* animation = nullptr;
  bool loop = false;
  float timeScale = 1;
  float trackTime = 0;  // seconds played
  float delay = 0;      // for a queued entry: seconds into the previous entry at which it starts

  const std::string& Name() const { return animation->name; }
  float Duration() const { return animation->duration; }
  // Time within the animation: wrapped for a loop, held at the end otherwise.
  float AnimationTime() const;
  // A non-looping entry that has played to its end.
  bool IsComplete() const { return !loop && trackTime >= animation->duration; }
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  float timeScale = 1;

  // Replaces the track's entry (and its queue); nullptr (logged) for an unknown name.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues an entry after the track's last one; a delay of 0 or less starts it
  // when the previous entry's animation ends (plus the delay). With the track
  // empty it plays at once (after the delay).
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float deltaSeconds);
  void Apply(Skeleton& skeleton) const;

  Hook<TrackEntry&> Start{"animation start"};
  Hook<TrackEntry&, const AnimationEvent&> Event{"animation event"};
  // Once per finished pass of a loop, once at the end of a non-looping entry.
  Hook<TrackEntry&> Complete{"animation complete"};
  // The entry was replaced or cleared.
  Hook<TrackEntry&> End{"animation end"};

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
    bool started = false;
  };
  struct Note {
    enum class Kind { Start, Event, Complete, End } kind;
    std::shared_ptr<TrackEntry> entry;
    AnimationEvent event;
  };
  std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
  Track& TrackAt(int track);
  void Advance(Track& t, float dt);
  void CollectEvents(const std::shared_ptr<TrackEntry>& e, float from, float to);
  void Deliver();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Note> notes_;
};

}  // namespace engine
