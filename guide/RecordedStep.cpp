#include "RecordedStep.h"

#include "RecordStream.h"

void RecordedStep::StoreOrLoad(RecordStream& ar) {
    std::int32_t* const fields[] = {&m_type, &m_object, &m_mode, &m_line, &m_lineCount};
    for (std::int32_t* field : fields) {
        if (ar.IsStoring())
            ar.WriteInt32(*field);
        else
            ar.ReadInt32(*field);
    }
}
