/*
 * Follows one pointer from press to release and turns it into handler calls on game objects.
 * FrameStart drives the state in pointer_: idle it waits for a press, then it tracks that same
 * finger or the mouse until it is let go. PointerDown picks the objects that take the press and
 * the drag, and PointerMove and PointerUp keep using them, through Refs because handlers may
 * destroy them. Press is a second route: it finds a control by path and sends it the events
 * directly, without touching pointer_.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

EventSystem::EventSystem() {
    // Systems start their frames in the order they were made: input must be polled first.
    if (Engine::HasCurrent()) Engine::Current().GetSystem<InputSystem>();
}

// Walks the draw list backwards, since what is drawn last lies on top, and the first graphic to
// pass all tests wins. The result is the graphic's own object, perhaps a caption; callers climb to
// the control with GetEventHandler. The draw list is built anew on each call.
GameObject* EventSystem::Raycast(Vector2 screen) {
    if (!Engine::HasCurrent()) return nullptr;
    const std::vector<UiDrawList::Item> items = UiDrawList::Build();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->group.blocksRaycasts) continue;
        if (!it->rect.Contains(screen)) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        if (!it->graphic->AcceptsHit(screen, it->rect)) continue;
        return &it->graphic->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    if (Input::touchCount() > 0) return Raycast(Input::GetTouch(0).position) != nullptr;
    return Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == fingerId) return Raycast(touch.position) != nullptr;
    }
    return false;
}

void EventSystem::FrameStart(float) {
    const int touches = Input::touchCount();
    if (!pointer_.down) {
        if (touches > 0) {
            const Touch touch = Input::GetTouch(0);
            // A finger already resting on the screen starts nothing. So when the tracked finger
            // lifts and another becomes touch 0, that one has to be put down afresh to press.
            if (touch.phase != TouchPhase::Began) return;
            pointer_.mouse = false;
            pointer_.fingerId = touch.fingerId;
            PointerDown(touch.position);
            // A tap that begins and ends between two polls still ends next frame.
        } else if (Input::GetMouseButtonDown(0)) {
            pointer_.mouse = true;
            PointerDown(Input::mousePosition());
        }
        return;
    }
    if (pointer_.mouse) {
        if (Input::GetMouseButton(0)) {
            PointerMove(Input::mousePosition());
        } else {
            PointerUp(Input::mousePosition(), true);
        }
        return;
    }
    // Looked up by finger id, because the tracked finger's place in the touch list can change as
    // others come and go.
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId != pointer_.fingerId) continue;
        // The move goes first even on the last frame, so a release far from the press can still
        // start a drag, and thereby lose its click, before PointerUp decides.
        PointerMove(touch.position);
        if (touch.phase == TouchPhase::Ended) PointerUp(touch.position, true);
        if (touch.phase == TouchPhase::Canceled) PointerUp(touch.position, false);
        return;
    }
    // The finger vanished without an end: let go, without a click.
    PointerUp(pointer_.data.position, false);
}

void EventSystem::PointerDown(Vector2 position) {
    GameObject* hit = Raycast(position);
    pointer_.down = true;
    // Starts from blank data so that no dragging flag or delta survives from an earlier press.
    pointer_.data = PointerEventData{};
    pointer_.data.pointerId = pointer_.mouse ? -1 : pointer_.fingerId;
    pointer_.data.position = position;
    pointer_.data.pressPosition = position;
    pointer_.data.hit = hit;
    pointer_.entered = hit;
    pointer_.eligibleForClick = true;

    // A down handler anywhere up the hierarchy is preferred over a click handler, even a nearer
    // one. The fallback lets a control that handles just clicks be pressed as well.
    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pointer_.press = press;
    pointer_.data.pointerPress = press;
    // Looked up apart from the press, so a button inside a scrolling list can take the press while
    // the list takes the drag.
    pointer_.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (press) {
        const PointerEventData data = pointer_.data;
        ExecuteEvents::Execute<IPointerDownHandler>(
            *press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void EventSystem::PointerMove(Vector2 position) {
    PointerEventData& data = pointer_.data;
    // Has to come before the position is overwritten, as it measures the step since the last
    // stored position.
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = Raycast(position);
    data.hit = hit;
    if (hit != pointer_.entered.get()) ExitTowards(hit);

    GameObject* drag = pointer_.drag.get();
    if (!drag) return;
    data.dragStarted = false;
    if (!data.dragging) {
        // A press at (100, 100) moved to (106, 107) is about 9.2 pixels away and still no drag;
        // (106, 108) is exactly 10 and starts one. The first OnDrag carries the last step as
        // delta, not the whole way from pressPosition.
        if (Vector2::Distance(position, data.pressPosition) < kDragThreshold) return;
        data.dragging = true;
        data.dragStarted = true;
        // When the same object takes both press and drag, the press is kept, and a click can still
        // follow the drag if the pointer is lifted over it.
        if (GameObject* press = pointer_.press.get(); press && press != drag) {
            const PointerEventData released = data;
            ExecuteEvents::Execute<IPointerUpHandler>(
                *press, [&](IPointerUpHandler& h) { h.OnPointerUp(released); });
            // Cleared so that PointerUp does not send this object a second up event.
            pointer_.press = nullptr;
            pointer_.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    } else if (data.delta == Vector2::zero()) {
        return;
    }
    const PointerEventData dragged = data;
    ExecuteEvents::Execute<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(dragged); });
}

void EventSystem::PointerUp(Vector2 position, bool allowClick) {
    PointerEventData data = pointer_.data;
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = Raycast(position);
    data.hit = hit;
    if (GameObject* press = pointer_.press.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            *press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The up handler may have deactivated or destroyed it; the Ref and the handler
        // lookup both notice.
        press = pointer_.press.get();
        // Compares the click handler found from the lift point, not the raw hit: pressing a
        // button's caption and lifting over its background still clicks. An object that took the
        // press through a down handler alone gets no click.
        if (press && allowClick && pointer_.eligibleForClick &&
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                *press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // A lifted finger is no longer over anything.
    ExitTowards(nullptr);
    // Reset last, because ExitTowards still reads the entered object and the event data from it.
    pointer_ = Pointer{};
}

void EventSystem::ExitTowards(GameObject* newHit) {
    GameObject* old = pointer_.entered.get();
    // Stored before any handler runs; the old object lives on in the local pointer.
    pointer_.entered = newHit;
    if (!old) return;
    // Exit every object that was under the pointer and is not an ancestor of the new hit.
    std::vector<GameObject*> keep;
    // The new hit and its ancestors still count as under the pointer. Moving from Menu/A/Label to
    // Menu/B exits Label and then A, and stops at Menu. With a null hit the list is empty and the
    // exits run up to the root.
    for (GameObject* o = newHit; o; o = detail::ParentObject(*o))
        keep.push_back(o);
    // Held as Refs because one exit handler may destroy an object whose turn is still to come.
    std::vector<Ref<GameObject>> leaving;
    for (GameObject* o = old; o; o = detail::ParentObject(*o)) {
        if (std::find(keep.begin(), keep.end(), o) != keep.end()) break;
        leaving.emplace_back(o);
    }
    const PointerEventData data = pointer_.data;
    for (const Ref<GameObject>& o : leaving) {
        if (o) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                *o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
}

GameObject* EventSystem::FindControl(std::string_view path) {
    const auto slash = path.find('/');
    // Without a slash the count is npos, so the whole path is the root's name.
    // "Canvas/PauseMenu/Resume" gives root "Canvas" and leaves "PauseMenu/Resume" for Find.
    const std::string_view rootName = path.substr(0, slash);
    GameObject* fallback = nullptr;
    for (GameObject* object : detail::LoadedObjects()) {
        if (object->transform().parent() || object->name != rootName) continue;
        GameObject* found = object;
        if (slash != std::string_view::npos) {
            Transform* t = object->transform().Find(path.substr(slash + 1));
            found = t ? &t->gameObject() : nullptr;
        }
        // Several roots can share a name, so a miss under one goes on to the next instead of
        // failing.
        if (!found) continue;
        if (found->activeInHierarchy()) return found;
        if (!fallback) fallback = found;
    }
    return fallback;
}

namespace {

// The control a press of `path` reaches, or null with `why` saying what stops it.
GameObject* PressTarget(std::string_view path, std::string& why) {
    const std::string quoted = "'" + std::string(path) + "'";
    if (!Engine::HasCurrent()) {
        why = "EventSystem.Press " + quoted + ": there is no engine";
        return nullptr;
    }
    GameObject* object = EventSystem::FindControl(path);
    if (!object) {
        why = "EventSystem.Press: there is no control at " + quoted;
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        why = "EventSystem.Press: " + quoted + " is inactive";
        return nullptr;
    }
    // Here the click handler is looked for first and the down handler second, the reverse of
    // PointerDown.
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(object);
    if (!target) target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(object);
    if (!target) {
        why = "EventSystem.Press: nothing at " + quoted + " takes a press";
        return nullptr;
    }
    // A Selectable answers for itself; for other handlers the canvas groups above them decide.
    const Selectable* selectable = target->GetComponent<Selectable>();
    const bool interactable =
        selectable ? selectable->IsInteractable() : CanvasGroup::Effective(*target).interactable;
    if (!interactable) {
        why = "EventSystem.Press: " + quoted + " is not interactable";
        return nullptr;
    }
    return target;
}

}  // namespace

bool EventSystem::CanPress(std::string_view path) {
    std::string why;
    return PressTarget(path, why) != nullptr;
}

bool EventSystem::Press(std::string_view path) {
    std::string why;
    GameObject* target = PressTarget(path, why);
    if (!target) {
        Debug::LogError(why);
        return false;
    }
    // Looked up again because the target may be an ancestor of the object that the path names, and
    // hit reports the named one.
    GameObject* object = FindControl(path);
    PointerEventData data;
    data.pointerId = -2;  // neither a finger nor the mouse
    data.position = data.pressPosition = UiGeometry::ScreenPosition(*target);
    data.pointerPress = target;
    data.hit = object;
    // Execute checks for enabled components on each call, so a control that switches itself off in
    // one step gets none of the later ones. The exit comes before the click here, while PointerUp
    // sends it after.
    ExecuteEvents::Execute<IPointerDownHandler>(
        *target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    ExecuteEvents::Execute<IPointerUpHandler>(*target,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    ExecuteEvents::Execute<IPointerExitHandler>(
        *target, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    ExecuteEvents::Execute<IPointerClickHandler>(
        *target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    onPress.Notify(path);
    return true;
}

}  // namespace lk
