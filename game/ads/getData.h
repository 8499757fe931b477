// Fetches the second remote record once when it starts, keeps it and writes it to the log.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class getData : public engine::Component {
public:
    struct DataRz {
        std::string name;
        float version = 0.f;
        bool features = false;
        static void Reflect(engine::TypeBuilder<DataRz>& t);
    };

    std::string dropboxLink;
    DataRz _Data;

    static void Reflect(engine::TypeBuilder<getData>& t);

    void Awake() override;
    void Start() override;
    engine::Routine GetDataFromDropbox();
};
