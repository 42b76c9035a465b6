#pragma once
// A memoricall lying in the arena (template "Memoricall Item Holder"):
// offers one memoricall, drawn at set-up from the chapter's pool without
// the ones the player holds, or fixed from outside (a boss's final
// memoricall, SetNoneRandomMemoricall). While the player's item collector
// overlaps it, the HUD's get button offers it; a final chapter memoricall
// opens the get panel at once instead.
//
// Set-up runs 0.01 s after the holder appears ("lateInIt"); its lifetime is
// stretched by the player's item durability and "OnMemoricallGet" ends it
// with the shrink-away. A final chapter memoricall never expires. When the
// pool has nothing left to offer, the holder shrinks away at set-up.
//
// Object layout: the root carries this and a trigger collider; child
// "Sprite" (the bobbing picture, a MemoricallPicture).
#include "platform/handle.h"
#include "run/run_parts.h"
#include "weapons/lying_pickup.h"

namespace rf {

class Memoricall;
class PlayerItemManager;

class MemoricallItemHolder : public LyingPickup, public IMemoricallHolder {
  RF_COMPONENT(MemoricallItemHolder)
 public:
  MemoricallItemHolder() : LyingPickup(30) {}

  Memoricall* memoricall = nullptr;  // the offer (the catalogue's own object)
  bool manualmemoricall = false;     // the offer was fixed from outside

  Memoricall* GetMemoricall() const { return memoricall; }
  const std::string& GetIcon() const;
  bool isSetUp() const { return initialised_; }

  // Fixes the offer (before set-up).
  void SetNoneRandomMemoricall(Memoricall* memo) override;
  // Starts the shrink-away (taken, or its lifetime ran out); a holder in
  // range leaves the player's list at once.
  void OnMemoricallGet();

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroy() override;

 protected:
  void SetUp() override;

 private:
  void Leave();
  bool inRange_ = false;
  Ref<PlayerItemManager> items_;
};

}  // namespace rf
