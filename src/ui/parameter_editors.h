// Editable inputs for the side windows whose fields the user types into: "HFIX Coding
// Rules", "Edit Parameters" and "Setting the Parameter". Each input runs its registered
// setter, so the Qt window and batch scripts share one path.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace ruvo {

class CommandRegistry;
class SideWindowView;
class Workspace;

class ParameterEditors : public QWidget {
  Q_OBJECT
 public:
  struct Input {
    enum class Kind { Spin, Line, Check, Button };
    Kind kind;
    std::string caption;
    std::string control;                 // setter name, or handler name for a button
    std::function<std::string()> value;  // current text ("1"/"0" for a check box)
    int low = 0, high = 0;
    std::function<bool()> enabled = nullptr;  // none: always enabled
  };

  ParameterEditors(Workspace& ws, CommandRegistry& registry, std::vector<Input> inputs,
                   QWidget* parent);
  // Mirrors the model's values into the inputs without firing them.
  void refresh();
  // Called after an input ran its setter or handler.
  std::function<void()> onChanged;

 private:
  Workspace& ws_;
  CommandRegistry& registry_;
  std::vector<Input> inputs_;
  std::vector<QWidget*> widgets_;
};

// Adds the inputs to the three windows' views; `refresh` is called after every change.
// The window refreshes the returned editors with everything else.
std::vector<ParameterEditors*> attachParameterEditors(SideWindowView* hfixCoding,
                                                      SideWindowView* editParameters,
                                                      SideWindowView* parameterSetting,
                                                      Workspace& ws, CommandRegistry& registry,
                                                      const std::function<void()>& refresh);

// The inputs and buttons of "Setting up a Gaussian Input Command File to be Saved".
ParameterEditors* attachGaussianEditors(SideWindowView* gaussian, Workspace& ws,
                                        CommandRegistry& registry,
                                        const std::function<void()>& refresh);

}  // namespace ruvo
