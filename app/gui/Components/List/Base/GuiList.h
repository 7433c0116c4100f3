/*
 * Turns a vector of data into child objects taken from a pool. Setup empties the list, keeps a
 * copy of the data and calls Add for each element; Add fetches and places an instance, then
 * SetupAddedItem fills it and connects its click to OnClickItem. Derived lists override those last
 * two to bind more buttons or change the click. ClearList sends the instances back to the pool for
 * the next Setup.
 */
#pragma once
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Helpers/SimpleObjectPool.h"
#include "app/gui/Interfaces/IGuiList.h"
#include "app/gui/Interfaces/IOnClickHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"

#include <functional>
#include <vector>

namespace Gui::Components::List::Base {

// A list whose items, children of its object in the order of the data, are pooled instances of one
// template, each filled by the builder it carries.
template <class T> class GuiList : public Engine::Component, public Interfaces::IGuiList<T> {
public:
    std::function<void(T)> onClickItem;
    Engine::Template itemTemplate;
    Engine::SceneObject* noResultsContainer = nullptr;

    void Setup(const std::vector<T>& objectList) override {
        // The old items go back first, so the new ones can reuse them.
        ClearList();
        _objectList = objectList;
        // An empty vector shows the container for no results and creates no items.
        if (noResultsContainer) noResultsContainer->SetActive(objectList.empty());
        if (objectList.empty()) return;
        for (const T& obj : objectList) Add(obj);
    }

    void Add(T obj) override {
        // When the pool has no instance to give, the element is skipped without an item.
        Engine::SceneObject* instance = Pool().GetObject();
        if (!instance) return;
        instance->SetParent(&GetSceneObject());
        Engine::Transform& transform = instance->GetTransform();
        // A reused instance can carry the placement of its former use, and a change of parent can
        // alter local values, so all three are reset after SetParent.
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalScale({1, 1, 1});
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        SetupAddedItem(*instance, std::move(obj));
    }

    void SetupAddedItem(Engine::SceneObject& instance, T obj) override {
        // The builder and the click handler are both optional; an instance lacking one simply goes
        // without that step.
        if (auto* builder = instance.GetComponent<Builders::Interfaces::IBuilder<T>>()) builder->Setup(obj);
        // The listener holds its own copy of the element and ignores the argument it is called
        // with, so a click reports the element this item was set up with. Guarded ties the
        // listener to the list, which it reaches through this.
        if (auto* clickHandler = instance.GetComponent<Interfaces::IOnClickHandler<T>>())
            clickHandler->AddOnClickListener(Engine::Guarded(*this, [this, obj](T) { OnClickItem(obj); }),
                                             true);
    }

    void Remove(T) override {}

    void ClearList() override {
        for (auto* builder :
             GetSceneObject().template GetComponentsInChildren<Builders::Interfaces::IBuilder<T>>(true)) {
            // A builder on the list's own object is skipped, or the list would put itself into the
            // pool.
            if (&builder->GetSceneObject() == &GetSceneObject()) continue;
            // Cleared before the return, so an instance does not wait in the pool with old
            // content.
            builder->Clear();
            Pool().ReturnObject(builder->GetSceneObject());
        }
    }

    const std::vector<T>& GetObjectList() const override { return _objectList; }

    virtual void OnClickItem(T itemObject) {
        if (onClickItem) onClickItem(itemObject);
    }

protected:
    void OnCreate() override {
        Pool();
        if (noResultsContainer) noResultsContainer->SetActive(false);
    }

    // A list built in code may get its template after it came to life: the pool takes it then.
    ::Helpers::SimpleObjectPool& Pool() {
        if (!_objectPool) {
            ::Helpers::SimpleObjectPool* pool = GetComponent<::Helpers::SimpleObjectPool>();
            // A pool already on the object is preferred; otherwise one is added. Either way it
            // takes over the list's template.
            _objectPool =
                pool ? pool : &GetSceneObject().template AddComponent<::Helpers::SimpleObjectPool>();
            _objectPool->objectTemplate = itemTemplate;
        } else if (!_objectPool->objectTemplate.IsSet()) {
            _objectPool->objectTemplate = itemTemplate;
        }
        return *_objectPool.Get();
    }

private:
    std::vector<T> _objectList;
    Engine::WeakRef<::Helpers::SimpleObjectPool> _objectPool;
};

} // namespace Gui::Components::List::Base
