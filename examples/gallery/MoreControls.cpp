#include "MoreControls.h"

#include <memory>
#include <string>
#include <utility>

#include <kirra/controls/ActionButton.h>
#include <kirra/controls/Form.h>
#include <kirra/controls/Label.h>
#include <kirra/controls/ProgressBar.h>
#include <kirra/controls/Slider.h>
#include <kirra/controls/SpinBox.h>
#include <kirra/manager/WindowManager.h>

namespace gallery {

namespace {

template <typename T> T* Add(kirra::Form& form, T* control)
{
    form.Insert(std::unique_ptr<kirra::Window>(control));
    return control;
}

}  // namespace

void OpenMoreControls(kirra::WindowManager& manager)
{
    auto owned = std::unique_ptr<kirra::Form>(new kirra::Form(40, 60, 600, 440, "More controls"));
    kirra::Form* form = owned.get();
    form->SetCanClose(true);

    Add(*form, new kirra::Label(12, 14, 120, 30, "&Volume:"));
    auto* volume = Add(*form, new kirra::Slider(120, 12, 400, 32, 0, 100));
    Add(*form, new kirra::Label(12, 50, 120, 66, "&Copies:"));
    auto* copies = Add(*form, new kirra::SpinBox(120, 48, 200, 68, 1, 99, 1));
    Add(*form, new kirra::Label(430, 14, 530, 30, "&Level:"));
    auto* level = Add(*form, new kirra::Slider(440, 34, 460, 260, 0, 20, kirra::Slider::Orientation::vertical));
    Add(*form, new kirra::Label(12, 90, 120, 106, "Progress:"));
    auto* progress = Add(*form, new kirra::ProgressBar(120, 88, 400, 108, 100));
    auto* status = Add(*form, new kirra::Label(12, 290, 530, 306, "Move the sliders or set the copies."));

    volume->onChange = [progress, status](std::int32_t v) {
        progress->SetValue(v);
        status->SetText("Volume " + std::to_string(v) + ".");
    };
    level->onChange = [status](std::int32_t v) { status->SetText("Level " + std::to_string(v) + "."); };
    copies->onChange = [status](std::int32_t v) { status->SetText(std::to_string(v) + " copies."); };
    Add(*form, new kirra::ActionButton(120, 130, 250, 162, "&Half way", [volume, progress] {
        volume->SetValue(50, false);
        progress->SetValue(50);
    }));
    manager.Insert(std::move(owned));
}

}  // namespace gallery
