-- Compatibility helpers: not ERP routines, but functions the plug-in's statements need because
-- they were written for another database dialect. They are installed together with the library.
--
--   velta.to_char(numeric, mask, nls)   number formatting with explicit decimal/group characters
--   velta.texto_hex_utf16(text)         UTF-16 digits of a text for label programs

-- TO_CHAR(n, mask, 'NLS_NUMERIC_CHARACTERS=''dg''') of the other dialect: G and D of the mask take
-- the group (g) and decimal (d) characters given, independent of the session's locale. The sign
-- position blank is removed. Without nls the characters are '.' and ','.
create function velta.to_char(valor numeric, mascara text, nls text) returns text
language plpgsql immutable parallel safe as $$
declare
    chars text;
    decimal_char text := '.';
    group_char text := ',';
    resultado text;
begin
    if valor is null or mascara is null then
        return null;
    end if;
    chars := substring(nls from $re$NLS_NUMERIC_CHARACTERS\s*=\s*'?([^'][^'])$re$);
    if chars is not null then
        decimal_char := substr(chars, 1, 1);
        group_char := substr(chars, 2, 1);
    end if;
    -- Format with fixed characters first ('.' decimal, ',' group), then swap them in one pass.
    resultado := pg_catalog.to_char(valor, translate(mascara, 'GgDd', ',,..'));
    return ltrim(translate(resultado, '.,', decimal_char || group_char), ' ');
end
$$;

-- The hexadecimal digits of a text's UTF-16 little-endian code units (two bytes per unit,
-- low byte first; characters beyond the basic plane as surrogate pairs). Label data queries
-- use it to deliver text that printers must receive beyond the Windows code page.
create function velta.texto_hex_utf16(texto text) returns text
language sql immutable parallel safe as $$
    select coalesce(string_agg(
        case when cp < 65536 then lpad(to_hex(cp & 255), 2, '0') || lpad(to_hex(cp >> 8), 2, '0')
             else lpad(to_hex((55296 + ((cp - 65536) >> 10)) & 255), 2, '0')
                  || lpad(to_hex((55296 + ((cp - 65536) >> 10)) >> 8), 2, '0')
                  || lpad(to_hex((56320 + ((cp - 65536) & 1023)) & 255), 2, '0')
                  || lpad(to_hex((56320 + ((cp - 65536) & 1023)) >> 8), 2, '0')
        end, '' order by n), '')
    from (select ascii(c) as cp, n from regexp_split_to_table(texto, '') with ordinality as t(c, n)) chars
$$;
