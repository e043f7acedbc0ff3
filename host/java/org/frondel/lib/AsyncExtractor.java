package org.frondel.lib;

/** Stands in for the host's expansion-data extractor, which asks the library for its key. */
public class AsyncExtractor {
    public native String getKeyValue();

    public static String invoke_getKeyValue() {
        return new AsyncExtractor().getKeyValue();
    }
}
