#pragma once
// Shows the text of another label: the help dialog's copy of the objective
// label that the level driver fills, so that the dialog shows the level's
// own help while the objective panel stays closed.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class LabelMirror : public engine::Component {
 public:
  static void describe(engine::KindBuilder<LabelMirror>& k);

  engine::Ref<engine::Label> source;

 protected:
  void onEnabled() override { copy(); }
  void frameStep() override { copy(); }

 private:
  void copy();
};

}  // namespace game
