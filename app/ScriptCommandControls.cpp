/*
 * Works the screen's controls for a script under a player's limits. Press, Choose and Slide each
 * find the control by its path, refuse one that is hidden, not interactable or given a value it
 * does not have, and only then act. A false result comes with one reason in error, and the control
 * has then not been changed by Choose or Slide.
 */
#include "app/ScriptCommandControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/DecimalText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/RadialSlider.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace lk {

namespace {

std::string Quoted(std::string_view path) {
    return "'" + std::string(path) + "'";
}

std::string Number(float value) {
    return DecimalText::Shortest(value);
}

// The control at the path if a player could see it; null, with the reason, otherwise.
GameObject* Shown(std::string_view path, std::string& error) {
    GameObject* object = EventSystem::FindControl(path);
    if (!object) {
        error = "there is no control at " + Quoted(path);
        return nullptr;
    }
    // An active object can still be invisible through its canvas groups, so their combined alpha
    // counts too. Only a value of zero or less hides: a control half faded in can be used.
    if (!object->activeInHierarchy() ||
        (object->rectTransform() && CanvasGroup::Effective(*object).alpha <= 0.0f)) {
        error = Quoted(path) + " is hidden";
        return nullptr;
    }
    return object;
}

// Hands the flag back, so callers can test it and have the message written in one expression.
bool Interactable(bool interactable, std::string_view path, std::string& error) {
    if (!interactable) error = Quoted(path) + " is not interactable";
    return interactable;
}

}  // namespace

bool ScriptCommandControls::Press(std::string_view path, std::string& error) {
    GameObject* object = Shown(path, error);
    if (!object) return false;
    // A click handler is preferred, and one for pointer-down is the fallback for controls that act
    // as soon as they are touched.
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(object);
    if (!target) target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(object);
    if (!target) {
        error = "nothing at " + Quoted(path) + " takes a press";
        return false;
    }
    // Asked of the object that handles the press, which need not be the one at the path. Without a
    // Selectable only the canvas groups can block it.
    const Selectable* selectable = target->GetComponent<Selectable>();
    const bool interactable =
        selectable ? selectable->IsInteractable() : CanvasGroup::Effective(*target).interactable;
    if (!Interactable(interactable, path, error)) return false;
    // Has to be a named object, so that it is still alive during the press on the next line.
    const EventSystem::ToolPress byTheScript;  // a battle's journal keeps it as input
    if (EventSystem::Press(path)) return true;
    error = "the press on " + Quoted(path) + " did not go through";
    return false;
}

bool ScriptCommandControls::Choose(std::string_view path, int index, std::string& error) {
    GameObject* object = Shown(path, error);
    if (!object) return false;
    // True means refused, with the reason set. The sign is tested before the cast, since -1 would
    // turn into a huge unsigned number. With 3 entries, 0 to 2 pass.
    auto outside = [&](std::size_t count) {
        if (index >= 0 && static_cast<std::size_t>(index) < count) return false;
        error = Quoted(path) + " has " + std::to_string(count) + " entries; there is no entry " +
                std::to_string(index);
        return true;
    };
    if (Dropdown* list = object->GetComponent<Dropdown>()) {
        // The order decides which reason is given: a blocked list is reported as such even if the
        // index is wrong too.
        if (!Interactable(list->IsInteractable(), path, error) || outside(list->options.size()))
            return false;
        // What tapping the list open and then its entry does.
        list->SetValue(index);
        list->Hide();
        return true;
    }
    if (HorizontalSelector* selector = object->GetComponent<HorizontalSelector>()) {
        if (!Interactable(CanvasGroup::Effective(*object).interactable, path, error) ||
            outside(selector->itemList.size()))
            return false;
        selector->Select(index);
        return true;
    }
    error = Quoted(path) + " is neither a dropdown nor a horizontal selector";
    return false;
}

bool ScriptCommandControls::Slide(std::string_view path, float value, std::string& error) {
    GameObject* object = Shown(path, error);
    if (!object) return false;
    // Both ends are allowed. Asking for inside and not for outside also refuses a NaN, which fails
    // both comparisons.
    auto outside = [&](float min, float max) {
        if (value >= min && value <= max) return false;
        error = Quoted(path) + " goes from " + Number(min) + " to " + Number(max) + ", not " +
                Number(value);
        return true;
    };
    if (Slider* slider = object->GetComponent<Slider>()) {
        if (!Interactable(slider->IsInteractable(), path, error) ||
            outside(slider->minValue, slider->maxValue))
            return false;
        slider->SetValue(value);
        return true;
    }
    // The dial is a component of its own, with the same kind of limits, so it gets the same checks
    // as the straight slider.
    if (RadialSlider* dial = object->GetComponent<RadialSlider>()) {
        if (!Interactable(dial->IsInteractable(), path, error) ||
            outside(dial->minValue, dial->maxValue))
            return false;
        dial->SetValue(value);
        return true;
    }
    error = Quoted(path) + " is not a slider";
    return false;
}

}  // namespace lk
